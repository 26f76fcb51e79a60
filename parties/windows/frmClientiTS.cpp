/*
 * Shows customers' cards in a searchable list and edits one of them on a second tab, or acts as a
 * picker that writes a chosen card into a calling record. SeekTessere runs the whole sequence: it
 * sets the mode and edit permission, fills StrAdo0, opens the data, shows the window modally and
 * unloads it. The tools act on the row where DatMov stands, and Strumenti enables them according
 * to the open tab and the OnOff flag. Leaving a field passes through Lascia, whose own checks come
 * before the base class handling. Searches do nothing until StrAdo0 is filled.
 */
#include "parties/windows/frmClientiTS.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/PickerSupport.h"
#include "parties/engine/MdStdDocCF.h"
#include "parties/engine/MdStdFido.h"
#include "parties/engine/MdTessere.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "printing/windows/MdStampRpt.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
// SeekTessere registers the window under this key and unloads it with the same one, so both uses
// must keep sharing it.
const QString kKey = QStringLiteral("Duecentotre");

// A NULL column counts as 0, so point sums and the promotion kind also work on cards whose columns
// were never filled.
int intero(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }

// The customer of a new card, as the party picker lists it: its code and name.
bool clienteDalPicker(long& code, QString& name) {
  // The guarded pointer turns null if the picker is destroyed during its modal loop, which is why
  // it is tested again after ShowModal.
  QPointer<frmSeekCF> picker = new frmSeekCF(QApplication::activeWindow());
  bool chosen = false;
  if (ApriSeekCF(picker, QStringLiteral("C"), QStringLiteral("0")) == 0 && picker) {
    ShowModal(picker);
    // The row is read only when the picker ended in this state; any other ending leaves the result
    // false.
    if (picker && picker->stato() == frmSeekCF::Nascosta) {
      const auto& rs = picker->DatSeekCF->Recordset();
      if (rs && rs->IsOpen() && !rs->Eof() && !rs->Bof()) {
        code = long(rs->Value(QStringLiteral("CODICE")).toLongLong());
        name = rs->Value(QStringLiteral("NOMINATIVO")).toString();
        // A code of zero or less is no customer. Both outputs may already be written by then, so
        // callers must go by the result and not by the name.
        chosen = code > 0;
      }
    }
  }
  // Harmless when the picker is already gone, since the pointer is then null and deleting null
  // does nothing.
  delete picker.data();
  return chosen;
}

}  // namespace

// scheda_ starts empty because DatMov does not exist yet; it is assigned further down, once the
// data control has been created.
frmClientiTS::frmClientiTS(QWidget* parent) : ElencoScheda(parent), scheda_(nullptr) {
  setObjectName(QStringLiteral("frmClientiTS"));
  setWindowTitle(QStringLiteral("Tessere Cliente"));
  // The integer divisions give 767 by 585 pixels.
  setMinimumSize(11505 / 15, 8775 / 15);
  // Held as a replaceable function: Nuovo calls it only when the window was not opened on a
  // customer.
  ScegliCliente = clienteDalPicker;
  ActiveBar31 = Barra(QStringLiteral("ActiveBar31"), {{0, "Nuovo", nullptr, "Crea"},
                                                      {1, "Cancella"},
                                                      {2, "Scarica"},
                                                      {3, "Stampa"},
                                                      {4, "Uscita", nullptr, "Uscita (Esc)"}});
  // The purge of the cards' receipts is the stock engine's, registered at start-up.
  Strumento("Scarica")->SetEnabled(false);
  QWidget *list, *card;
  // Fills in both page pointers, so it must run before any control is created on them.
  Schede(list, card);

  auto* lv = new QVBoxLayout(list);
  auto* searches = new QHBoxLayout;
  MaskEdBox9 = Casella(list, QStringLiteral("MaskEdBox9"), Lettere(15), QStringLiteral("Ricerca per ..."));
  MaskEdBox13 = Casella(list, QStringLiteral("MaskEdBox13"), Lettere(40), QStringLiteral("Ricerca per ..."));
  searches->addWidget(MaskEdBox9, 1);
  searches->addWidget(MaskEdBox13, 3);
  lv->addLayout(searches);
  DatMov = new DataControl(list, QStringLiteral("DatMov"));
  DatCF = new DataControl(list, QStringLiteral("DatCF"));
  // Never shown: it only carries the customer the window was opened for, which Nuovo reads.
  DatCF->hide();
  GridMov = new DataGrid(list, QStringLiteral("GridMov"));
  QVector<GridColumn> cols{GridColumn::Of(QStringLiteral("Cliente"), QStringLiteral("NOMINATIVO"), 4000),
                           GridColumn::Of(QStringLiteral("N° Tessera"), QStringLiteral("NUMTESS"), 1900),
                           GridColumn::Of(QStringLiteral("Emissione"), QStringLiteral("DATA"), 1100),
                           GridColumn::Of(QStringLiteral("Validità dal"), QStringLiteral("DATADAL"), 1100),
                           GridColumn::Of(QStringLiteral("Validità al"), QStringLiteral("DATAAL"), 1100)};
  // The three date columns start at index 2, after name and card number. A column inserted before
  // them shifts this start.
  for (int i = 2; i < cols.size(); ++i) cols[i].NumberFormat = QStringLiteral("0#-##-##");
  GridMov->SetColumns(cols);
  GridMov->SetDataSource(DatMov);
  lv->addWidget(GridMov, 1);
  lv->addWidget(DatMov);
  scheda_ = SchedaElenco(DatMov);
  // Must follow the creation of DatMov and precede Lista, which receives the address of scheda_.
  // SQZ is the key by which rows are found again throughout.
  scheda_.Su([] { return QStringLiteral("tbTess"); }, QStringLiteral("SQZ"));
  // In selection the record tab is hidden: a double click picks.
  Lista(DatMov, GridMov, &scheda_);
  ScegliConF2();
  for (MaskEdBox* s : {MaskEdBox9, MaskEdBox13}) {
    s->installEventFilter(this);
    // textEdited fires for the user's typing but not for setText, so text set by code starts no
    // query. With CnfRicTab on, typing does nothing here and eventFilter searches when the box
    // loses focus.
    connect(s, &QLineEdit::textEdited, this, [this, s] {
      if (!CnfRicTab) ElabMask913(s);
    });
  }

  auto* g = new QGridLayout(card);
  Text1 = new TextBox(card, QStringLiteral("Text1"));
  Text1->SetLocked(true);
  MaskEdBox1 = Casella(card, QStringLiteral("MaskEdBox1"), Lettere(15));
  MaskEdBox2 = Casella(card, QStringLiteral("MaskEdBox2"), QStringLiteral("##-##-##"));
  MaskEdBox3 = Casella(card, QStringLiteral("MaskEdBox3"), QStringLiteral("##-##-##"));
  MaskEdBox4 = Casella(card, QStringLiteral("MaskEdBox4"), QStringLiteral("##-##-##"));
  Text2 = new TextBox(card, QStringLiteral("Text2"));
  MaskEdBox6 = Casella(card, QStringLiteral("MaskEdBox6"));
  MaskEdBox7 = Casella(card, QStringLiteral("MaskEdBox7"), QStringLiteral("######"));
  MaskEdBox8 = Casella(card, QStringLiteral("MaskEdBox8"), QStringLiteral("######"));
  MaskEdBox10 = Casella(card, QStringLiteral("MaskEdBox10"));
  MaskEdBox11 = Casella(card, QStringLiteral("MaskEdBox11"), QStringLiteral("######"));
  MaskEdBox12 = Casella(card, QStringLiteral("MaskEdBox12"));
  MaskEdBox66 = Casella(card, QStringLiteral("MaskEdBox66"), QStringLiteral("######"));
  MaskEdBox5 = Casella(card, QStringLiteral("MaskEdBox5"), QStringLiteral("######"));
  MaskEdBox14 = Casella(card, QStringLiteral("MaskEdBox14"), QStringLiteral("######"));
  Text3 = new TextBox(card, QStringLiteral("Text3"));
  // Locked because its value is computed by disponibili and is not bound to a column.
  Text3->SetLocked(true);
  Label6 = new QLabel(QStringLiteral("Punti Totali"), card);
  Label6->setObjectName(QStringLiteral("Label6"));
  auto* kinds = new QGroupBox(card);
  kinds->setObjectName(QStringLiteral("Frame1"));
  auto* kl = new QHBoxLayout(kinds);
  Option1 = new QRadioButton(QStringLiteral("Promozione a Punti"), kinds);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option2 = new QRadioButton(QStringLiteral("Sconti su Merce"), kinds);
  Option2->setObjectName(QStringLiteral("Option2"));
  Option3 = new QRadioButton(QStringLiteral("Altro ..."), kinds);
  Option3->setObjectName(QStringLiteral("Option3"));
  for (QRadioButton* o : {Option1, Option2, Option3}) kl->addWidget(o);
  // clicked is not emitted by setChecked, so SchedaMostrata can set the buttons from the record
  // without writing the record back. The numbers 0, 1 and 2 are the values stored in TIPOPROM.
  connect(Option1, &QRadioButton::clicked, this, [this] { opzione(0); });
  connect(Option2, &QRadioButton::clicked, this, [this] { opzione(1); });
  connect(Option3, &QRadioButton::clicked, this, [this] { opzione(2); });
  auto* situation = new QGroupBox(QStringLiteral(" Situazione Punti Cliente "), card);
  auto* sl = new QGridLayout(situation);
  sl->addWidget(Label6, 0, 0);
  sl->addWidget(MaskEdBox66, 0, 1);
  sl->addWidget(new QLabel(QStringLiteral("Punti Utilizzati"), situation), 1, 0);
  sl->addWidget(MaskEdBox5, 1, 1);
  sl->addWidget(new QLabel(QStringLiteral("Punti Prec."), situation), 2, 0);
  sl->addWidget(MaskEdBox14, 2, 1);
  sl->addWidget(new QLabel(QStringLiteral("Punti Disponibili"), situation), 3, 0);
  sl->addWidget(Text3, 3, 1);
  // The returned row is where the two group boxes continue, so a field added to this list moves
  // them down by itself.
  int row = Righe(g, {{"Rif.", Text1, QStringLiteral("SQZ"), nullptr, false},
                      {"N° Tessera", MaskEdBox1, QStringLiteral("NUMTESS")},
                      {"Emissione", MaskEdBox2, QStringLiteral("DATA")},
                      {"Validità dal", MaskEdBox3, QStringLiteral("DATADAL")},
                      {"Validità al", MaskEdBox4, QStringLiteral("DATAAL")},
                      {"Codice Promozione Associata", Text2, QStringLiteral("CODPROM")},
                      {"Descrizione", MaskEdBox6, QStringLiteral("DESCRIZION")},
                      {"Punteggio da raggiungere", MaskEdBox7, QStringLiteral("PUNTITOT")},
                      {"Punti CON Contributo", MaskEdBox8, QStringLiteral("PUNTICON")},
                      {"Contributo (euro)", MaskEdBox10, QStringLiteral("CONTRIB")},
                      {"Assegna N° Punti", MaskEdBox11, QStringLiteral("ASSNPUNTI")},
                      {"Ogni ... (euro)", MaskEdBox12, QStringLiteral("ASSNPUNTIOGN")}});
  g->addWidget(kinds, row++, 0, 1, 2);
  g->addWidget(situation, row++, 0, 1, 2);
  // The empty row below the last group takes the spare height, which keeps the fields together at
  // the top.
  g->setRowStretch(row, 1);
  // These boxes sit inside the points group and not among the rows given to Righe, so they are
  // bound to their columns and registered here.
  const struct {
    MaskEdBox* field;
    const char* column;
  } points[] = {{MaskEdBox66, "TOTPUNTI"}, {MaskEdBox5, "TOTPUNTIUT"}, {MaskEdBox14, "TOTPUNTIPR"}};
  for (const auto& p : points) {
    p.field->SetDataSource(DatMov, QLatin1String(p.column));
    Campo(p.field);
  }
  Strumenti(false);
}

// Switches the fields of the record between editable and read-only use. The grid stays enabled
// either way, so the list can still be browsed.
void frmClientiTS::Modificabile(bool editable) {
  for (QWidget* w : QList<QWidget*>{MaskEdBox1, MaskEdBox2, MaskEdBox3, MaskEdBox4, Text2, MaskEdBox6, MaskEdBox7, MaskEdBox8,
                                     MaskEdBox10, MaskEdBox11, MaskEdBox12, MaskEdBox66, MaskEdBox5, MaskEdBox14, Option1, Option2,
                                     Option3, GridMov})
    w->setEnabled(editable || w == GridMov);
  // Set before the call below, because Strumenti reads it to decide which tools are available.
  OnOff = !editable;
  Strumenti(SchedaAperta());
}

// Changing tools are available only on the list tab of an editable window; with a record open even
// "Uscita" is disabled, so the record has to be left first.
void frmClientiTS::Strumenti(bool scheda) {
  const bool on = !scheda && !OnOff;
  // In selection this tool confirms the choice instead of creating a card, so it is left alone and
  // keeps working in a read-only window.
  if (!Selezione()) Strumento("Nuovo")->SetEnabled(on);
  Strumento("Cancella")->SetEnabled(on);
  // ScaricoTessere is an optional function; as long as none is registered the tool stays disabled.
  Strumento("Scarica")->SetEnabled(on && !Selezione() && bool(ScaricoTessere));
  Strumento("Uscita")->SetEnabled(!scheda);
}

// ---- Searches ------------------------------------------------------------------------------

void frmClientiTS::ElabMask913(MaskEdBox* box) {
  // Without the field list no statement can be built, and a search while the record tab is open
  // would replace the row being edited.
  if (SSTab1->currentIndex() != 0 || StrAdo0.isEmpty()) return;
  ErrSection s(QStringLiteral("Sect. ElabMask913()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // VrfApici works on the box itself and may rewrite its text, so the cursor is put back for
    // someone typing in the middle of a word.
    const int at = box->cursorPosition();
    VrfApici(*box);
    box->setCursorPosition(at);
    // Each search looks at one column and ignores the other box: text in MaskEdBox9 is sought in
    // NUMTESS, text in MaskEdBox13 in NOMINATIVO. The search values travel as parameters beside
    // the statement.
    CondizioneSql q = RicercaTessere(StrAdo0, box == MaskEdBox9 ? QStringLiteral("NUMTESS") : QStringLiteral("NOMINATIVO"),
                                     box->text().trimmed());
    QString none;
    QueryDB2(DatMov, QString(), q.sql, none, q.params);
    return 0;
  });
}

// ---- Tools -----------------------------------------------------------------------------------

void frmClientiTS::ToolClick(Tool* tool) {
  const QString name = tool->Name();
  if (name == QLatin1String("Nuovo")) {
    // The picker reuses this button under another caption, so the mode decides between picking and
    // creating.
    if (Selezione())
      Conferma();
    else
      Nuovo();
  } else if (name == QLatin1String("Cancella")) {
    Cancella();
  } else if (name == QLatin1String("Scarica")) {
    if (ScaricoTessere) {
      QString text;
      ScaricoTessere(203, text, DatMov);
    }
  } else if (name == QLatin1String("Stampa")) {
    // From the list it offers the reports; with a record open it prints the window.
    if (!SchedaAperta())
      Stampe();
    else
      StampaFinestra();
  } else if (name == QLatin1String("Uscita")) {
    Esci();
  }
}

void frmClientiTS::Stampe() {
  static const QString kStampe = QStringLiteral("Stampe Tessere");
  ErrSection s(QStringLiteral("Sect. Stampe()"));
  QPointer<frmSqlXX> d;
  s.run([&] {
    d = new frmSqlXX(this);
    // The tag doubles as a signal: the dialog must still carry it after closing, otherwise nothing
    // is printed.
    d->Tag = kStampe;
    d->setWindowTitle(DizionMsg(1246));
    d->Opzione(1, QStringLiteral("Elenco Tessere Clienti"));
    d->Opzione(2, QStringLiteral("Situazione Punti Clienti"));
    d->Opzione(3, QString(), false);
    d->Opzione(4, QString(), false);
    d->Opt1()->setChecked(true);
    d->vrf->setText(QStringLiteral("203"));
    d->Label3->setText(QStringLiteral("............."));
    ShowModal(d);
    if (!d || d->Tag != kStampe) return 0;
    const int choice = d->Scelta();
    int mode = 0;
    QString selection;
    if (choice == 1) {
      StampRpt(-1, mode, 0, PathStampe + QStringLiteral("Tessere.rpt"), FonteStampa::Da(DatMov), StmpTab, StmpFrm, selection,
               StmpOrd, StmpPar);
    } else if (choice == 2) {
      const auto& list = DatMov->Recordset();
      if (!list || !list->IsOpen()) return 0;
      // Extends the statement behind the current list with the promotion and points columns, so
      // the report starts from the active list and not from the whole table.
      const QString sql = QueryAttiva(*list,
                                      QStringLiteral(", CODICE, DESCRIZION, TIPOPROM, PUNTITOT, PUNTICON, CONTRIB, ASSNPUNTI, "
                                                     "ASSNPUNTIOGN, TOTPUNTI, TOTPUNTIUT"),
                                      0);
      auto rs = std::make_shared<db::Recordset>();
      // The list's search values go with its statement.
      if (list->Params().isEmpty())
        rs->Open(sql, list->Info(), db::adOpenStatic, db::adLockReadOnly);
      else
        rs->OpenParams(sql, list->Params(), list->Info());
      mode = 99;
      StampRpt(-1, mode, 0, PathStampe + QStringLiteral("TesserePunti.rpt"), FonteStampa::Da(rs), StmpTab, StmpFrm, selection,
               StmpOrd, StmpPar);
      rs->Close();
    }
    return 0;
  });
  // Placed outside the section so that its early returns also reach it.
  delete d.data();
}

void frmClientiTS::Conferma() {
  const auto& rs = DatMov->Recordset();
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return;
  // A card that fails the validity check is refused with a message and the window stays open for
  // another choice.
  if (!TesseraValida(rs->Value(QStringLiteral("DATADAL")).toString(), rs->Value(QStringLiteral("DATAAL")).toString(),
                     ContestoDaGlobali())) {
    MsgBox(DizionMsg(991), vbInformation, kMorvo);
    return;
  }
  // SeekTessere writes the card into the caller only after this Accepted result.
  accept();
}

// Returns 0 once the new card is open for editing, and -1 when the window is read-only, a record
// is already open, no customer is chosen or a step fails.
int frmClientiTS::Nuovo() {
  if (OnOff || SchedaAperta() || Selezione()) return -1;
  long code = 0;
  QString name;
  const auto& customer = DatCF->Recordset();
  // A window opened on a customer creates cards for that customer without asking; the picker is
  // the fallback.
  if (customer && customer->IsOpen() && customer->RecordCount() > 0) {
    customer->MoveFirst();
    code = long(customer->Value(QStringLiteral("CODICE")).toLongLong());
    name = customer->Value(QStringLiteral("NOMINATIVO")).toString();
  } else if (!ScegliCliente || !ScegliCliente(code, name)) {
    return -1;
  }
  ErrSection s(QStringLiteral("Sect. Nuovo()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const QVariant sqz = NuovaTessera(*Catalogo::Clienti().connessione(), code, name, ContestoDaGlobali());
    // Marks the row as new, by its key, before the list is reloaded; CancellaNuovo relies on this
    // record of new rows.
    scheda_.NuovaRiga(sqz);
    RiapriSu(DatMov, QStringLiteral("SQZ"), sqz);
    // The reloaded list has to contain the new row, because the record tab shows the row DatMov
    // stands on. If it cannot be found, the tab is not opened.
    if (!DatMov->Recordset() || !VaiA(*DatMov->Recordset(), QStringLiteral("SQZ"), sqz)) return -1;
    if (!ApriSchedaNuova()) return -1;
    MaskEdBox1->setFocus();
    // Selects up to the 15 characters the mask allows, so typing replaces whatever number the new
    // card came with.
    MaskEdBox1->setSelection(0, 15);
    return 0;
  });
}

int frmClientiTS::Cancella() {
  if (OnOff || SchedaAperta()) return -1;
  if (!RigaScelta()) return -1;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  ErrSection s(QStringLiteral("Sect. Cancella()"));
  // CancellaTessera gives 0 when the card was deleted, otherwise the number of the message that
  // explains the refusal.
  int refusal = 0;
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const auto& rs = DatMov->Recordset();
    refusal = CancellaTessera(*Catalogo::Clienti().connessione(), rs->Value(QStringLiteral("SQZ")),
                              rs->Value(QStringLiteral("NUMTESS")).toString(), ContestoDaGlobali());
    return 0;
  });
  if (r != 0) return -1;
  // Shown after the section has ended, so the hourglass is already released when the message
  // appears.
  if (refusal) {
    MsgBox(DizionMsg(refusal), vbInformation, kMorvo);
    return -1;
  }
  ErrSection s2(QStringLiteral("Sect. Cancella()"));
  return s2.run([&] {
    DatMov->Refresh();
    const auto& after = DatMov->Recordset();
    // Moves to the last row after the reload unless CnfFastExe is on, which leaves the position as
    // Refresh set it.
    if (after && after->RecordCount() > 0 && !CnfFastExe) after->MoveLast();
    return 0;
  });
}

bool frmClientiTS::CancellaNuovo() {
  // The rules of "Cancella" (a card a receipt names stays), without its question.
  return scheda_.CancellaNuova([this](const QVariant& sqz) {
    const auto& rs = DatMov->Recordset();
    // The card number is taken from the list only if the current row is the card being removed;
    // otherwise an empty text is passed. Keys are compared as text, so differing variant types do
    // not matter.
    const bool suRiga = rs && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof() && rs->Value(QStringLiteral("SQZ")).toString() == sqz.toString();
    return CancellaTessera(*Catalogo::Clienti().connessione(), sqz, suRiga ? rs->Value(QStringLiteral("NUMTESS")).toString() : QString(),
                           ContestoDaGlobali());
  });
}

// ---- Record -------------------------------------------------------------------------------------

void frmClientiTS::SchedaMostrata(bool) {
  db::Recordset& rs = *DatMov->Recordset();
  // NULL and any value other than 1 or 2 select the first button.
  const int kind = intero(rs.Value(QStringLiteral("TIPOPROM")));
  (kind == 1 ? Option2 : kind == 2 ? Option3 : Option1)->setChecked(true);
  disponibili();
  // A card's number, once it has one, stays.
  const QString number = rs.Value(QStringLiteral("NUMTESS")).toString().trimmed();
  // An empty number, or one equal to CnfAutoCdA regardless of case, still counts as not assigned
  // and can be typed over. Any other number locks the box.
  MaskEdBox1->setReadOnly(!number.isEmpty() && number.compare(CnfAutoCdA.trimmed(), Qt::CaseInsensitive) != 0);
}

// Lifts the lock set for the card just shown, so it does not carry over to the next one.
void frmClientiTS::SchedaLasciata() { MaskEdBox1->setReadOnly(false); }

// Recomputes the available points from the recordset and not from the boxes, so edits must reach
// the record first.
void frmClientiTS::disponibili() {
  const auto& rs = DatMov->Recordset();
  if (!rs || rs->RecordCount() == 0 || !rs->HasField(QStringLiteral("TOTPUNTI"))) return;
  Text3->setText(QString::number(PuntiDisponibili(intero(rs->Value(QStringLiteral("TOTPUNTIPR"))), intero(rs->Value(QStringLiteral("TOTPUNTI"))),
                                                  intero(rs->Value(QStringLiteral("TOTPUNTIUT"))))));
}

// Stores the kind at once, without waiting for a field to be left. Clicks outside an open record
// are ignored.
void frmClientiTS::opzione(int kind) {
  if (!SchedaAperta()) return;
  ErrSection s(QStringLiteral("Sect. Option_Click()"));
  s.run([&] {
    int mode = 11;
    return AggRecAdo(mode, *DatMov->Recordset(), QStringLiteral("TIPOPROM"), kind);
  });
}

// Returns false when the value is refused and the user must stay on the field. With no record open
// there is nothing to check, so leaving is allowed.
bool frmClientiTS::Lascia(QWidget* w) {
  if (!SchedaAperta() || !DatMov->Recordset() || DatMov->Recordset()->RecordCount() == 0) return true;
  db::Recordset& rs = *DatMov->Recordset();
  ErrSection s(QStringLiteral("Sect. Validate()"));
  bool kept = true;
  s.run([&] {
    auto* m = qobject_cast<MaskEdBox*>(w);
    if (w == MaskEdBox1 && MaskEdBox1->DataChanged()) {
      const QString number = MaskEdBox1->text().trimmed();
      // The card's own SQZ goes along with the number, so the card can be told apart from others
      // holding the same one. On refusal the stored number is shown again and selected.
      if (!number.isEmpty() && NumeroTesseraUsato(*Catalogo::Clienti().connessione(), number, rs.Value(QStringLiteral("SQZ")))) {
        MsgBox(DizionMsg(159), vbInformation, kMorvo);
        MaskEdBox1->ShowValue(rs.Value(QStringLiteral("NUMTESS")));
        MaskEdBox1->setFocus();
        MaskEdBox1->selectAll();
        kept = false;
        return 0;
      }
    } else if ((w == MaskEdBox2 || w == MaskEdBox3 || w == MaskEdBox4) && m->DataChanged()) {
      // The validity may have no end; the issue and the start are dates.
      if (!VrfData(*m, false, w == MaskEdBox4 ? 1 : 0, 0)) {
        // Unlike the card number, a refused date is not replaced by the stored one here; focus
        // returns for correction and the base class is not reached.
        m->setFocus();
        kept = false;
        return 0;
      }
    } else if ((w == MaskEdBox10 || w == MaskEdBox12) && m->DataChanged()) {
      if (VrfNum(*m, rs.Value(m->DataField())) != 0) {
        m->setFocus();
        kept = false;
        return 0;
      }
      // Kept rounded to the price decimals, and shown as kept.
      const QString t = m->text().trimmed();
      // An emptied box is stored as NULL, not as zero. With CnfNumDecD at 2, an entry of 0,126 is
      // stored as 0.13.
      const QVariant v = t.isEmpty() ? QVariant() : Arrotonda(NumeroMostrato(t), CnfNumDecD);
      rs.SetValue(m->DataField(), v);
      // Fifteen significant digits hide the binary tail of a double; the point is then replaced by
      // the separator the user types.
      QString shown = v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 15);
      shown.replace(QLatin1Char('.'), DecimalSeparator());
      m->setText(shown);
      // The value is already in the record, so the box must no longer count as changed when the
      // base class handles it.
      m->SetDataChanged(false);
    } else if (w == MaskEdBox5 && m->DataChanged()) {
      const int used = m->ClipText().trimmed().toInt();
      // Used points may not exceed previous plus total points: with 40 and 100, an entry of 140
      // passes and 141 is refused, after which the stored figure returns.
      const int have = intero(rs.Value(QStringLiteral("TOTPUNTIPR"))) + intero(rs.Value(QStringLiteral("TOTPUNTI")));
      if (used > have) {
        MsgBox(DizionMsg(223), vbInformation, kMorvo);
        m->ShowValue(rs.Value(QStringLiteral("TOTPUNTIUT")));
        m->setFocus();
        kept = false;
        return 0;
      }
    }
    // Reached only when no check refused the value. The available points are refreshed afterwards
    // because they are read from the record.
    ElencoScheda::Lascia(w);
    disponibili();
    return 0;
  });
  return kept;
}

// ---- Events --------------------------------------------------------------------------------------

bool frmClientiTS::eventFilter(QObject* o, QEvent* e) {
  auto* box = qobject_cast<MaskEdBox*>(o);
  if (box == MaskEdBox9 || box == MaskEdBox13) {
    // Counterpart of the search while typing: with CnfRicTab on, the query runs once, when the box
    // is left.
    if (e->type() == QEvent::FocusOut && CnfRicTab) ElabMask913(box);
    return false;
  }
  if (e->type() == QEvent::FocusIn && (box == MaskEdBox2 || box == MaskEdBox3 || box == MaskEdBox4)) {
    // Queued so that the selection happens after the focus event; a mouse click that gave the
    // focus would otherwise clear it by placing the cursor. Using the box as context drops the
    // call if the box is destroyed first.
    QMetaObject::invokeMethod(box, [box] { box->selectAll(); }, Qt::QueuedConnection);
    return false;
  }
  return ElencoScheda::eventFilter(o, e);
}

// ---- Opener ----------------------------------------------------------------------------------------

void SeekTessere(frmClientiTS* frm, int mode, long customer, db::Recordset* caller, bool editable) {
  // Tracks the window through the modal loop and data opening; frm itself must not be used once
  // this is null.
  QPointer<QDialog> form = frm;
  ErrSection s(QStringLiteral("Sect. SeekTessere()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    CollForm.Add(frm, kKey);
    frm->setWindowTitle(DizionMsg(1247));
    const bool select = mode == 1;
    if (select) {
      // A picker has nowhere to write its result without the calling record, so the section is
      // abandoned at once.
      if (!caller) throw pickers::Missing(QStringLiteral("DatMov"));
      // In selection the customer comes from the caller's record and replaces the argument. An
      // empty code becomes 0, which lists cards without limiting them to a customer.
      customer = long(caller->Value(QStringLiteral("CODICE_CF")).toLongLong());
      frm->Tag = QStringLiteral("Seleziona Tessera Cliente");
      frm->setWindowTitle(DizionMsg(1248));
      frm->SSTab1->SetTabVisible(1, false);
      for (const char* t : {"Cancella", "Scarica", "Uscita"}) frm->Strumento(t)->SetVisible(false);
      Tool* first = frm->Strumento("Nuovo");
      first->SetToolTipText(DizionMsg(997) + QStringLiteral(" (F2)"));
      first->SetCaption(DizionMsg(953));
      frm->Figure({"Nuovo,Select"});
    }
    frm->Modificabile(editable);
    const QString first = ListAnni.value(0).trimmed();
    if (!first.isEmpty()) frm->Label6->setText(frm->Label6->text() + QStringLiteral("  (") + first + QLatin1Char(')'));
    // Adds two columns the grid does not show: SQZ identifies the row for editing and deletion,
    // CODICE leads to the customer of a picked card.
    frm->StrAdo0 = CampiGrid(frm->GridMov) + QStringLiteral(", CODICE, SQZ");
    if (customer > 0) {
      // The search statement takes no customer, so searching here would bring in other customers'
      // cards.
      frm->MaskEdBox9->hide();
      frm->MaskEdBox13->hide();
    }
    QString path = Catalogo::Clienti().percorso();
    CondizioneSql q = ElencoTessere(frm->StrAdo0, customer);
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(frm, frm->DatMov, path, q.sql, cn, rs, q.params) != 0 || !form) return -1;
    // Only maintenance for one customer needs this record; it is what lets Nuovo skip the picker.
    if (!select && customer > 0) {
      CondizioneSql c = ClienteTessere(customer);
      std::shared_ptr<db::Recordset> party;
      if (ApriDBAdo(frm, frm->DatCF, path, c.sql, cn, party, c.params) != 0 || !form) return -1;
    }
    // A customer without cards has none to pick.
    if (select && frm->DatMov->Recordset()->RecordCount() == 0) return 0;
    frm->Traduci();
    InsTextTTT(frm->MaskEdBox9->toolTip(), frm->MaskEdBox13);
    const int shown = frm->MostraModale();
    // The window is checked before its tag is read, since it may be gone after the modal loop. The
    // caller is left untouched unless the choice was accepted and the tag is unchanged.
    if (!select || !form || shown != QDialog::Accepted || frm->Tag != QLatin1String("Seleziona Tessera Cliente")) return 0;
    const auto& card = frm->DatMov->Recordset();
    if (!card || card->Eof() || card->Bof()) return 0;
    const QString number = card->Value(QStringLiteral("NUMTESS")).toString();
    // The calling record already has its customer, so only the card number is written.
    if (customer > 0) {
      caller->SetValue(QStringLiteral("NUMTESS"), number);
      return 0;
    }
    // A document without its customer takes the card's, with the card.
    db::Recordset party;
    const CondizioneSql c = ClienteDellaTessera(card->Value(QStringLiteral("CODICE")));
    party.OpenParams(c.sql, c.params, frm->DatMov->ConnectionString());
    Errore errore;
    if (party.RecordCount() > 0 &&
        ElabDatiAnagr(QStringLiteral("600"), QStringLiteral("C"), *caller, party, number, ContestoDaGlobali(), errore) != 0)
      VisErrore(errore);
    return 0;
  });
  // These two steps lie outside the section, so they follow every return above and undo the
  // registration in CollForm.
  SetMousePointer(vbDefault);
  pickers::Unload(form, kKey);
}
