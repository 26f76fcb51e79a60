/*
 * Keeps the list of other sites of one customer or supplier, with a list page and a card page over
 * the same DataControl. VisSedi prepares the window: it sets the table suffix, the party number
 * and the editable state, opens the rows and shows it modally. New rows are inserted in the table
 * first and then edited on the card, so giving up a new one means deleting it again. The enabled
 * state of MaskEdBox55 doubles as the window's editable flag, which NuovaSede and Strumenti read
 * back.
 */
#include "parties/windows/frmClientiAS.h"

#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "lookup/windows/pickers/PickerSupport.h"
#include "parties/engine/MdSedi.h"
#include "parties/windows/frmAComun.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
const QString kSedi = QStringLiteral("Sedi");

}  // namespace

frmClientiAS::frmClientiAS(QWidget* parent) : ElencoScheda(parent), scheda_(nullptr) {
  setObjectName(QStringLiteral("frmClientiAS"));
  setWindowTitle(QStringLiteral("Altre Sedi"));
  // The divisions are whole-number ones: 12570 / 15 is 838 and 6915 / 15 is 461.
  setMinimumSize(12570 / 15, 6915 / 15);
  // ToolClick knows the first tool by its id 0 and the others by name, so a renamed tool needs the
  // same change there and in Strumenti.
  bar_ = Barra(QStringLiteral("ActiveBar21"), {{0, "Nuova Sede", "New", "Crea"},
                                               {1, "Elimina", "Elimina"},
                                               {2, "Stampa", "Stampa"},
                                               {3, "Email", "Email"},
                                               {4, "Internet", "Internet"},
                                               {5, "CliFor", "CliFor"},
                                               {6, "Uscita", "Uscita", "Uscita (Esc)"}});
  // The e-mail, web and customer-supplier tools belong to the e-mail lists.
  for (const char* t : {"Email", "Internet", "CliFor"}) Strumento(t)->SetVisible(false);
  QWidget *list, *card;
  Schede(list, card);

  auto* lv = new QVBoxLayout(list);
  dat_ = new DataControl(list, QStringLiteral("DatSedi"));
  GridSedi = new DataGrid(list, QStringLiteral("GridSedi"));
  GridSedi->SetColumns({GridColumn::Of(QStringLiteral("Nominativo"), QStringLiteral("NOMINATIVO"), 4200),
                        GridColumn::Of(QStringLiteral("Indirizzo"), QStringLiteral("INDIRIZZO"), 3400),
                        GridColumn::Of(QStringLiteral("Cap"), QStringLiteral("CAP"), 700),
                        GridColumn::Of(QStringLiteral("Località"), QStringLiteral("LOCALITA"), 2600),
                        GridColumn::Of(QStringLiteral("Prov."), QStringLiteral("PROVINCIA"), 600)});
  GridSedi->SetDataSource(dat_);
  lv->addWidget(GridSedi, 1);
  lv->addWidget(dat_);
  // Hidden carrier of the party number: VisSedi writes it as text and NuovaSede turns it back into
  // a number.
  Text1 = new TextBox(list, QStringLiteral("Text1"));
  Text1->hide();
  vrf = new TextBox(list, QStringLiteral("vrf"));
  vrf->hide();
  DatAgenti = new DataControl(list, QStringLiteral("DatAgenti"));
  DatAgenti->hide();
  // The member starts out null in the initializer list because it needs dat_, which exists only
  // from here on.
  scheda_ = SchedaElenco(dat_);
  // The table name is asked for through a lambda because SpcTB still has its default "C" here;
  // VisSedi may change it to "F" after construction.
  scheda_.Su([this] { return TabellaSedi(SpcTB); }, QStringLiteral("SQZ"));
  // The list is the pick where the record is not offered.
  Lista(dat_, GridSedi, &scheda_);
  // Error 383 of the agents' data control is dropped without a message; any other number is shown
  // with its text.
  connect(DatAgenti, &DataControl::Error, this, [](int n, const QString& text) {
    if (n != 383) MsgBox(DizionMsg(154) + QStringLiteral("%1 - %2").arg(n).arg(text), vbOKOnly, kMorvo);
  });

  auto* g = new QGridLayout(card);
  MaskEdBox55 = Casella(card, QStringLiteral("MaskEdBox55"), Lettere(40));
  MaskEdBox56 = Casella(card, QStringLiteral("MaskEdBox56"), Lettere(40));
  MaskEdBox57 = Casella(card, QStringLiteral("MaskEdBox57"));
  MaskEdBox58 = Casella(card, QStringLiteral("MaskEdBox58"), Lettere(6));
  MaskEdBox60 = Casella(card, QStringLiteral("MaskEdBox60"), Lettere(30));
  MaskEdBox59 = Casella(card, QStringLiteral("MaskEdBox59"), QStringLiteral(">&&&&"));
  MaskEdBox64 = Casella(card, QStringLiteral("MaskEdBox64"));
  Text18 = new TextBox(card, QStringLiteral("Text18"));
  Text16 = new TextBox(card, QStringLiteral("Text16"));
  Text21 = new TextBox(card, QStringLiteral("Text21"));
  Text27 = new TextBox(card, QStringLiteral("Text27"));
  // Locked against typing: the value comes from the picker behind Command22.
  Text27->SetLocked(true);
  DBCombo3 = new QComboBox(card);
  DBCombo3->setObjectName(QStringLiteral("DBCombo3"));
  DBCombo3->setToolTip(QStringLiteral("Doppio-Click elimina l'Agente dall'anagrafica"));
  Command5 = new QPushButton(QStringLiteral("..."), card);
  Command5->setObjectName(QStringLiteral("Command5"));
  Command22 = new QPushButton(QStringLiteral("..."), card);
  Command22->setObjectName(QStringLiteral("Command22"));
  connect(Command5, &QPushButton::clicked, this, &frmClientiAS::Command5_Click);
  connect(Command22, &QPushButton::clicked, this, &frmClientiAS::Command22_Click);
  // Righe hands back the next free grid row, where the agent's label and combo go. The combo is
  // placed by hand because it is not a bound box with a column of its own.
  int row = Righe(g, {{"Nominativo", MaskEdBox55, QStringLiteral("NOMINATIVO")},
                      {"", MaskEdBox56, QStringLiteral("NOMINATIVOO")},
                      {"Indirizzo", MaskEdBox57, QStringLiteral("INDIRIZZO")},
                      {"Cap", MaskEdBox58, QStringLiteral("CAP")},
                      {"Località", MaskEdBox60, QStringLiteral("LOCALITA"), Command5},
                      {"Prov.", MaskEdBox59, QStringLiteral("PROVINCIA")},
                      {"Referente/Codice Plus o Filiale", MaskEdBox64, QStringLiteral("CODICEPLUS")},
                      {"Telefono e Fax", Text18, QStringLiteral("TELEFONO")},
                      {"", Text16, QStringLiteral("FAX")},
                      {"Persona di riferimento", Text21, QStringLiteral("PERS_RIF")},
                      {"Tipologia", Text27, QStringLiteral("TIPANA"), Command22}});
  g->addWidget(new QLabel(QStringLiteral("Agente di zona"), card), row, 0);
  g->addWidget(DBCombo3, row++, 1);
  g->setRowStretch(row, 1);
  g->setColumnStretch(1, 1);
  // The activated signal comes from a choice by the user, not from setCurrentIndex, so showing a
  // row in SchedaMostrata does not write to the record.
  connect(DBCombo3, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
    if (!SchedaAperta() || !dat_->Recordset()) return;
    ErrSection s(QStringLiteral("Sect. DBCombo3_Click()"));
    s.run([&] {
      // Text still pending in the boxes goes into the record before the agent code is set beside
      // it.
      dat_->CommitBound();
      // Entry 0 is the blank one and stores 0, meaning no agent. The other entries store the
      // CODICE_AG kept as their item data.
      dat_->Recordset()->SetValue(QStringLiteral("CODICE_AG"), i <= 0 ? QVariant(0) : DBCombo3->itemData(i));
      return 0;
    });
  });
}

// Once the dialog is on show the data control is activated, with skip at 1 while the record lock
// is held, and the tools are set for the list page.
void frmClientiAS::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  int mode = 0, skip = LockFlag() ? 1 : 0;
  AdoFormAct(mode, dat_, skip);
  Strumenti(false);
}

// ---- Tools ------------------------------------------------------------------------------

void frmClientiAS::ToolClick(Tool* tool) {
  const QString name = tool->Name();
  if (tool->Id() == 0) {
    // The first tool acts by its caption: its own adds, "Details" opens, any other confirms.
    if (tool->Caption() == QLatin1String("New"))
      NuovaSede();
    else if (tool->Caption() == QLatin1String("Details"))
      SSTab1->setCurrentIndex(1);
    else
      Conferma();
  } else if (name == QLatin1String("Elimina")) {
    Elimina();
  } else if (name == QLatin1String("Stampa")) {
    StampaFinestra();
  } else if (name == QLatin1String("Uscita")) {
    Esci();
  }
}

// Inserts a row for the party, reopens the list on it and opens its card. Returns -1 without
// inserting when a card is already open or the window is not editable.
int frmClientiAS::NuovaSede() {
  if (SchedaAperta() || !MaskEdBox55->isEnabled()) return -1;
  ErrSection s(QStringLiteral("Sect. NuovaSede()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // The leading :: is needed: without it the name would find this method and not the engine
    // function. Text that is empty or no number gives party 0.
    const QVariant sqz =
        ::NuovaSede(*Catalogo::Clienti().connessione(), SpcTB, long(Text1->text().trimmed().toLongLong()), ContestoDaGlobali());
    // The new key is handed to scheda_ before the list is reopened on that row; CancellaNuovo
    // later relies on scheda_ to supply the key to delete.
    scheda_.NuovaRiga(sqz);
    RiapriSu(dat_, QStringLiteral("SQZ"), sqz);
    // With the card page hidden there is nothing to open, so the new row is left in the list with
    // the cursor on the last row.
    if (!SSTab1->TabVisible(1)) {
      if (dat_->Recordset()->RecordCount() > 0) dat_->Recordset()->MoveLast();
      return 0;
    }
    if (!ApriSchedaNuova()) return -1;
    MaskEdBox55->setFocus();
    // Selects up to the 40 characters given to this box's mask, so typing replaces whatever name
    // the new row starts with.
    MaskEdBox55->setSelection(0, 40);
    return 0;
  });
}

// Deletes the chosen row after a confirmation. An open card, no chosen row or any answer but Yes
// gives -1 and leaves the table alone.
int frmClientiAS::Elimina() {
  if (SchedaAperta()) return -1;
  if (!RigaScelta()) return -1;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  ErrSection s(QStringLiteral("Sect. Elimina()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // The key is read from the current row before the refresh, which reloads the rows and may
    // leave the cursor elsewhere.
    CancellaRiga(*Catalogo::Clienti().connessione(), TabellaSedi(SpcTB), QStringLiteral("SQZ"),
                 dat_->Recordset()->Value(QStringLiteral("SQZ")));
    dat_->Refresh();
    // The recordset is fetched again after the refresh. The move to the last row is skipped for an
    // empty list and when CnfFastExe is set.
    const auto& after = dat_->Recordset();
    if (after && after->RecordCount() > 0 && !CnfFastExe) after->MoveLast();
    return 0;
  });
}

// Undoes NuovaSede: the row is already in the table at that point, so dropping it takes a real
// delete by its SQZ key, which scheda_ passes to the lambda.
bool frmClientiAS::CancellaNuovo() {
  return scheda_.CancellaNuova([this](const QVariant& sqz) {
    CancellaRiga(*Catalogo::Clienti().connessione(), TabellaSedi(SpcTB), QStringLiteral("SQZ"), sqz);
    return 0;
  });
}

// Works only with the card open, as the picked town is written into the current record.
void frmClientiAS::Command5_Click() {
  if (!SchedaAperta()) return;
  ErrSection s(QStringLiteral("Sect. Command5_Click()"));
  s.run([&] {
    dat_->CommitBound();
    // The column names come from the boxes' own bindings, in the order postal code, town,
    // province. A different order would put the values in the wrong columns.
    SeekComuni(new frmAComun(this), *dat_->Recordset(), MaskEdBox58->DataField(), MaskEdBox60->DataField(), MaskEdBox59->DataField());
    // The picker fills the record, not the boxes, so they are shown again from it.
    mostraRiga();
    return 0;
  });
}

// Opens the picker of types for the card. The window is passed as the caller, and the title
// carries the same "Duecento" under which VisSedi registers it.
void frmClientiAS::Command22_Click() {
  if (!SchedaAperta()) return;
  dat_->CommitBound();
  QString title = QStringLiteral("*Duecento*Tipologie");
  SeekXXX(title, this);
  Text27->setFocus();
}

// ---- Record -------------------------------------------------------------------------------

void frmClientiAS::mostraRiga() {
  // No recordset or no rows leaves the boxes as they are. The agent combo is not among the boxes
  // below; SchedaMostrata sets it.
  const auto& rs = dat_->Recordset();
  if (!rs || rs->RecordCount() == 0) return;
  for (QWidget* w : QList<QWidget*>{MaskEdBox55, MaskEdBox56, MaskEdBox57, MaskEdBox58, MaskEdBox59, MaskEdBox60, MaskEdBox64,
                                     Text18, Text16, Text21, Text27})
    if (auto* bc = dynamic_cast<BoundControl*>(w)) bc->ShowValue(rs->Value(bc->DataField()));
}

// Fills the agent combo once per window. The flag is set before the query runs, so a query that
// fails is not repeated each time a card is shown.
void frmClientiAS::riempiAgenti() {
  if (agenti_) return;
  agenti_ = true;
  ErrSection s(QStringLiteral("Sect. DatAgenti()"));
  s.run([&] {
    // The agents belong to the customers' sites only.
    DBCombo3->clear();
    // The blank entry carries 0, the same value that is stored when no agent is chosen, so
    // findData matches it for such rows.
    DBCombo3->addItem(QString(), 0);
    // For suppliers the combo ends here with just the blank entry.
    if (SpcTB != QLatin1String("C")) return 0;
    auto rs = std::make_shared<db::Recordset>();
    const CondizioneSql q = AgentiSedi();
    rs->Open(q.sql, dat_->ConnectionString());
    DatAgenti->SetRecordset(rs);
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
      DBCombo3->addItem(rs->Value(QStringLiteral("NOMINATIVO")).toString().trimmed(), rs->Value(QStringLiteral("CODICE_AG")));
    return 0;
  });
}

// Sets the tools for the card (true) or the list (false). New and delete need the list and an
// editable window; printing needs just the list.
void frmClientiAS::Strumenti(bool scheda) {
  const bool editable = MaskEdBox55->isEnabled();
  // The first tool is the confirmation of a pick: it stays as the opener set it.
  if (Strumento("Nuova Sede")->Caption() == QLatin1String("New")) Strumento("Nuova Sede")->SetEnabled(!scheda && editable);
  Strumento("Elimina")->SetEnabled(!scheda && editable);
  Strumento("Stampa")->SetEnabled(!scheda);
}

// The agents must be loaded before the search. A null code reads as 0 and finds the blank entry; a
// code with no agent in the list gives -1 and shows the blank too, while the record keeps its
// code.
void frmClientiAS::SchedaMostrata(bool) {
  riempiAgenti();
  const int i = DBCombo3->findData(dat_->Recordset()->Value(QStringLiteral("CODICE_AG")).toInt());
  DBCombo3->setCurrentIndex(i < 0 ? 0 : i);
}

// The name goes through VrfApici first, so the base class handles the box after that check and not
// before it.
bool frmClientiAS::Lascia(QWidget* field) {
  if (field == MaskEdBox55) VrfApici(*MaskEdBox55);
  return ElencoScheda::Lascia(field);
}

// ---- Events ----------------------------------------------------------------------------------

void frmClientiAS::keyPressEvent(QKeyEvent* e) {
  // The function keys are the window's own.
  if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12) return;
  // The function keys end above without reaching the base class; everything else, Esc included, is
  // left to it.
  ElencoScheda::keyPressEvent(e);
}

// The setup order matters: suffix and party come before the query that uses them, and the boxes
// are enabled before the window shows, since showEvent sets the tools from them.
void VisSedi(frmClientiAS* frm, const QString& kind, long party, bool editable) {
  // A QPointer turns null by itself if the window is destroyed, which the test after ApriDBAdo and
  // the final Unload depend on.
  QPointer<QDialog> form = frm;
  const QString key = QStringLiteral("Duecento");
  ErrSection s(QStringLiteral("Sect. VisSedi()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // The pickers of the record (analysis types) find the window here.
    CollForm.Add(frm, key);
    frm->SetTag(kSedi);
    // Anything other than "F" counts as customers.
    frm->SpcTB = kind == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("C");
    frm->setWindowTitle(DizionMsg(1180));
    frm->Text1->setText(QString::number(party));
    QString path = Catalogo::Clienti().percorso();
    CondizioneSql q = SediDi(frm->SpcTB, party);
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    // Gives up when the rows can't be opened or when the window has gone in the meantime.
    if (ApriDBAdo(frm, frm->DatSedi(), path, q.sql, cn, rs, q.params) != 0 || !form) return -1;
    // Text27 is not in the list because it is locked anyway.
    for (QWidget* w : QList<QWidget*>{frm->MaskEdBox55, frm->MaskEdBox56, frm->MaskEdBox57, frm->MaskEdBox58, frm->MaskEdBox59,
                                       frm->MaskEdBox60, frm->MaskEdBox64, frm->Text18, frm->Text16, frm->Text21, frm->DBCombo3,
                                       frm->Command5, frm->Command22})
      w->setEnabled(editable);
    frm->Traduci();
    frm->Figure({"Nuova Sede,New", "Elimina,Delete", "Stampa,Print", "Uscita,Exit"});
    frm->MostraModale();
    return 0;
  });
  // Placed after the section, so the pointer and the window are also cleared up when the steps
  // above stop early.
  SetMousePointer(vbDefault);
  pickers::Unload(form, key);
}
