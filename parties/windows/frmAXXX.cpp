/*
 * Serves many small code tables with one window, whose look and rules come from a TipoAXXX
 * description found through Tag. The constructor builds the controls for all kinds, and Imposta
 * then hides them, binds those the kind lists and sets the columns and searches. VisAXXX must set
 * Tag before calling Imposta, because Tipo() is worked out from it at each call. The list lives on
 * DatXXX, and scheda_ opens one of its rows on the record tab, where Lascia checks each field as
 * it is left. Creating and deleting go through the engine functions, with the kind's rule choosing
 * the questions, refusals and exceptions. unload gives back the menu tool, the brands registration
 * and the record, once, whether the window is closed or destroyed.
 */
#include "parties/windows/frmAXXX.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

#include "core/windows/AperturaIntera.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdGlossario.h"
#include "core/windows/principale/Principale.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "core/windows/MdDiritti.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekConti.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "printing/windows/MdStampRpt.h"

using namespace morvo;

namespace {

// Twips in a pixel at 96 dots per inch (1440 / 96). The minimum size of 8400 by 6200 twips becomes
// 560 by 413 pixels, the division dropping the fraction.
constexpr int kTwips = 15;
const QString kMorvo = QStringLiteral("Morvo");
// The name under which a brands window is kept in CollForm. Opening, choosing a supplier and
// unloading must all use this same key to find it.
const QString kBrandsKey = QStringLiteral("Cinquantqua");

QLabel* etichetta(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

// Tests the start of the tag, so several kinds of brands share the behaviour.
bool marche(const QString& tag) { return tag.startsWith(QLatin1String("Marche")); }

// The position of an entry is its meaning: it must match the letter at the same position in
// kTipiRegistro. "Corrispettivi" is entry 2 and so is C. Adding or moving one means changing both,
// and the range check in combo1Click as well.
const QStringList& vociRegistri() {
  static const QStringList l{QStringLiteral("Vendite"), QStringLiteral("Acquisti"), QStringLiteral("Corrispettivi"),
                             QStringLiteral("Sospesa")};
  return l;
}
const QString kTipiRegistro = QStringLiteral("VACS");

}  // namespace

frmAXXX::frmAXXX(QWidget* parent) : ElencoScheda(parent), scheda_(nullptr) {
  setObjectName(QStringLiteral("frmAXXX"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Zone"));
  setMinimumSize(8400 / kTwips, 6200 / kTwips);
  Cornice()->setContentsMargins(2, 2, 2, 2);
  ActiveBarPrc = Barra(QStringLiteral("ActiveBarPrc"), {{0, "Nuovo", nullptr, "Crea"},
                                                        {1, "Cancella"},
                                                        {-1, nullptr},
                                                        {2, "Ordine Crescente"},
                                                        {3, "Ordine Decrescente"},
                                                        {4, "Selezione File"},
                                                        {-1, nullptr},
                                                        {5, "Stampa"},
                                                        {6, "Uscita", nullptr, "Uscita (Esc)"}});
  Strumento("Selezione File")->SetEnabled(false);
  QWidget *list, *card;
  Schede(list, card);

  // The list.
  auto* lv = new QVBoxLayout(list);
  MaskEdBox8 = ::Casella(list, QStringLiteral("MaskEdBox8"), QStringLiteral("########"));
  MaskEdBox9 = ::Casella(list, QStringLiteral("MaskEdBox9"), Lettere(20));
  DatXXX = new DataControl(list, QStringLiteral("DatXXX"));
  GridXXX = new DataGrid(list, QStringLiteral("GridXXX"));
  GridXXX->SetDataSource(DatXXX);
  GridXXX->SetColumns({GridColumn::Of(QStringLiteral("Cod."), QStringLiteral("CODICE"), 800),
                       GridColumn::Of(QStringLiteral("Descrizione"), QStringLiteral("XXX"), 4200)});
  ricerche_ = new RicercheSopra(list, GridXXX);
  // The columns given here are a start; Imposta changes both to those of the kind, or to none.
  ricerche_->Aggiungi(MaskEdBox8, QStringLiteral("CODICE"));
  ricerche_->Aggiungi(MaskEdBox9, QStringLiteral("XXX"));
  lv->addWidget(ricerche_);
  lv->addWidget(GridXXX, 1);
  lv->addWidget(DatXXX);
  // Replaces the helper built on a null data control, now that DatXXX exists. Its table and key
  // come later, from Imposta.
  scheda_ = SchedaElenco(DatXXX);
  Lista(DatXXX, GridXXX, &scheda_);
  for (MaskEdBox* s : {MaskEdBox8, MaskEdBox9}) {
    s->installEventFilter(this);
    // The number tells ElabRic which of the kind's columns to search: 1 for the code, 2 for the
    // text.
    connect(s, &QLineEdit::textEdited, this, [this, s] { ElabRic(s == MaskEdBox8 ? 1 : 2, s); });
  }

  // The record.
  auto* g = new QGridLayout(card);
  Label1 = etichetta(card, "Label1", QStringLiteral("Codice"));
  Label2 = etichetta(card, "Label2", QStringLiteral("Descrizione"));
  Label3 = etichetta(card, "Label3", QStringLiteral("Sigla"));
  Label4 = etichetta(card, "Label4", QStringLiteral("Euro"));
  Label5 = etichetta(card, "Label5", QStringLiteral("Cambio"));
  Label6 = etichetta(card, "Label6", QStringLiteral("Decimali"));
  Label7 = etichetta(card, "Label7", QString());
  LabelText1 = etichetta(card, "LabelText1", QString());
  LabelCombo1 = etichetta(card, "LabelCombo1", QString());
  LabelFornitore = etichetta(card, "Label8", QStringLiteral("Fornitore"));
  MaskEdBox1 = ::Casella(card, QStringLiteral("MaskEdBox1"));
  MaskEdBox2 = ::Casella(card, QStringLiteral("MaskEdBox2"), Lettere(30));
  MaskEdBox3 = ::Casella(card, QStringLiteral("MaskEdBox3"), QStringLiteral(">&&&&&"));
  MaskEdBox4 = ::Casella(card, QStringLiteral("MaskEdBox4"));
  MaskEdBox4->setToolTip(QStringLiteral("Fattore di conversione per l'Euro"));
  MaskEdBox5 = ::Casella(card, QStringLiteral("MaskEdBox5"));
  MaskEdBox5->setToolTip(QStringLiteral("Fattore di conversione nella Valuta corrente"));
  MaskEdBox6 = ::Casella(card, QStringLiteral("MaskEdBox6"), QStringLiteral("#"));
  MaskEdBox7 = ::Casella(card, QStringLiteral("MaskEdBox7"));
  Text1 = new TextBox(card, QStringLiteral("Text1"));
  Command1 = new QPushButton(QStringLiteral("..."), card);
  Command1->setObjectName(QStringLiteral("Command1"));
  connect(Command1, &QPushButton::clicked, this, &frmAXXX::command1Click);
  Combo1 = new QComboBox(card);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  // activated comes from a choice of the user and not from setCurrentIndex, so showing a record
  // does not write to it.
  connect(Combo1, QOverload<int>::of(&QComboBox::activated), this, &frmAXXX::combo1Click);
  int row = 0;
  const struct {
    QLabel* label;
    QWidget* field;
  } rows[] = {{Label1, MaskEdBox1}, {Label2, MaskEdBox2}, {Label3, MaskEdBox3}, {Label4, MaskEdBox4},
              {Label5, MaskEdBox5}, {Label6, MaskEdBox6}, {Label7, MaskEdBox7}, {LabelText1, Text1},
              {LabelCombo1, Combo1}};
  for (const auto& r : rows) {
    g->addWidget(r.label, row, 0);
    g->addWidget(r.field, row++, 1);
  }
  g->addWidget(LabelFornitore, row, 0);
  g->addWidget(Command1, row++, 1, Qt::AlignLeft);

  FrameConti = new QGroupBox(QStringLiteral("Contropartite Anagr."), card);
  FrameConti->setObjectName(QStringLiteral("Frame1"));
  auto* fc = new QGridLayout(FrameConti);
  MaskEdBox46 = ::Casella(FrameConti, QStringLiteral("MaskEdBox46"), QStringLiteral("######"));
  MaskEdBox46->setToolTip(QStringLiteral("Contropartita Anagrafiche (Clienti, Fornitori)"));
  MaskEdBox10 = ::Casella(FrameConti, QStringLiteral("MaskEdBox10"), QStringLiteral("######"));
  MaskEdBox10->setToolTip(QStringLiteral("Contropartita di Acquisto (Articoli di Magazzino)"));
  MaskEdBox11 = ::Casella(FrameConti, QStringLiteral("MaskEdBox11"), QStringLiteral("######"));
  MaskEdBox11->setToolTip(QStringLiteral("Contropartita di Vendita (Articoli di Magazzino)"));
  fc->addWidget(MaskEdBox46, 0, 0);
  fc->addWidget(new QLabel(QStringLiteral("Acquisto e Vendita di Articoli"), FrameConti), 1, 0, 1, 2);
  fc->addWidget(MaskEdBox10, 2, 0);
  fc->addWidget(MaskEdBox11, 2, 1);
  g->addWidget(FrameConti, row++, 0, 1, 2);

  Check1 = new CheckBox(QStringLiteral("CEE"), card, QStringLiteral("Check1"));
  Check1->setToolTip(QStringLiteral("Attivare SOLO su Registro Iva Vendite per Acquisti Cee, Iva Acquisti Cee"));
  Check2 = new CheckBox(QStringLiteral("Reverse Charge"), card, QStringLiteral("Check2"));
  Check3 = new CheckBox(QStringLiteral("IVA ad esigibilità differita"), card, QStringLiteral("Check3"));
  Check4 = new CheckBox(QStringLiteral("Calcola nella liquidazione IVA"), card, QStringLiteral("Check4"));
  Check5 = new CheckBox(QStringLiteral("IVA Art. 74/Ter"), card, QStringLiteral("Check5"));
  Check6 = new CheckBox(QStringLiteral("Contabilità Semplificata"), card, QStringLiteral("Check6"));
  for (CheckBox* c : {Check1, Check2, Check3, Check4, Check5, Check6}) {
    g->addWidget(c, row++, 1);
    // clicked is likewise sent for the user's action and not when code sets the box, so loading a
    // record's flags does not store them again.
    connect(c, &QCheckBox::clicked, this, [this, c] { checkClick(c); });
  }
  g->setRowStretch(row, 1);
  g->setColumnStretch(1, 1);

  // campi_ finds a control by its object name, which is how the kind's table refers to it. A
  // control missing from this list would not be hidden by Imposta, found by campo or refreshed
  // after a picker.
  for (QWidget* w : QList<QWidget*>{MaskEdBox1, MaskEdBox2, MaskEdBox3, MaskEdBox4, MaskEdBox5, MaskEdBox6, MaskEdBox7,
                                     MaskEdBox46, MaskEdBox10, MaskEdBox11, Text1, Combo1, Check1, Check2, Check3, Check4,
                                     Check5, Check6}) {
    campi_.insert(w->objectName(), w);
    Campo(w);
  }
}

frmAXXX::~frmAXXX() {
  // The activation signal is cut first so that Form_Activate cannot run on a window being
  // destroyed. unload then does nothing if the close already did the work.
  QObject::disconnect(Attivazione);
  unload();
}

QWidget* frmAXXX::campo(const char* name) const { return campi_.value(QString::fromLatin1(name)); }

// Gives null for a recordset that is missing or closed, so callers need one test before using the
// rows.
db::Recordset* frmAXXX::elenco() const {
  const auto& rs = DatXXX->Recordset();
  return rs && rs->IsOpen() ? rs.get() : nullptr;
}

const TipoAXXX& frmAXXX::Tipo() const {
  const TipoAXXX* k = TipoDiTag(Tag);
  // A tag that no kind answers to falls back on the currencies, so the reference is valid even
  // before Tag is set.
  return k ? *k : TipoValute();
}

// ---- Set-up of the kind ----------------------------------------------------------

void frmAXXX::Imposta() {
  const TipoAXXX& k = Tipo();
  // The table is worked out at each opening and not stored, so it follows the company in use at
  // that moment. The key column is fixed here for the kind.
  scheda_.Su([this] { return TabellaAXXX(Tipo(), ContestoDaGlobali()); }, ChiaveRiga(k));
  const QHash<QWidget*, QLabel*> labels{{MaskEdBox1, Label1}, {MaskEdBox2, Label2}, {MaskEdBox3, Label3},
                                        {MaskEdBox4, Label4}, {MaskEdBox5, Label5}, {MaskEdBox6, Label6},
                                        {MaskEdBox7, Label7}, {Text1, LabelText1},   {Combo1, LabelCombo1}};
  // Every field starts hidden and unbound; the kind's fields are shown.
  for (QWidget* w : campi_) {
    // The cast filters out controls that are not bound ones, such as the plain combo box, which is
    // hidden like the others but has no data source to clear.
    if (auto* bc = dynamic_cast<BoundControl*>(w)) bc->SetDataSource(nullptr, QString());
    w->hide();
    if (QLabel* l = labels.value(w)) l->hide();
  }
  FrameConti->hide();
  // The record's key is shown, not changed (a nomenclature code is typed instead).
  MaskEdBox1->SetDataSource(DatXXX, QLatin1String(k.chiave));
  MaskEdBox1->setEnabled(false);
  MaskEdBox1->show();
  Label1->show();
  for (const CampoAXXX& f : k.campi) {
    QWidget* w = campo(f.controllo);
    if (!w) continue;
    if (auto* bc = dynamic_cast<BoundControl*>(w)) bc->SetDataSource(DatXXX, QLatin1String(f.colonna));
    if (auto* m = qobject_cast<MaskEdBox*>(w)) {
      // A kind that gives no mask keeps the one from the constructor. The same goes for the
      // label's text below.
      if (f.maschera) Maschera(m, QLatin1String(f.maschera));
      m->setReadOnly(f.soloLettura);
    }
    if (auto* t = qobject_cast<TextBox*>(w)) t->SetLocked(f.soloLettura);
    w->show();
    if (QLabel* l = labels.value(w)) {
      if (f.etichetta) l->setText(QString::fromUtf8(f.etichetta));
      l->show();
    }
    // The group box appears as soon as the kind uses one of the three accounts inside it;
    // otherwise it stays hidden.
    if (w == MaskEdBox46 || w == MaskEdBox10 || w == MaskEdBox11) FrameConti->show();
  }
  const bool supplier = marche(Tag) || Tag == QLatin1String("Reparti Cassa");
  LabelFornitore->setVisible(supplier);
  LabelFornitore->setText(Tag == QLatin1String("Reparti Cassa") ? QStringLiteral("Aliquota IVA") : QStringLiteral("Fornitore"));
  Command1->setVisible(supplier);
  // The button works on the open record, so it waits for Strumenti to enable it.
  Command1->setEnabled(false);
  if (k.regola == RegolaCanc::Registri) {
    QSignalBlocker quiet(Combo1);
    Combo1->clear();
    Combo1->addItems(vociRegistri());
  }
  // The list.
  QVector<GridColumn> cols;
  for (const ColonnaAXXX& c : k.colonne)
    cols.append(GridColumn::Of(QString::fromUtf8(c.titolo), QLatin1String(c.campo), c.larghezza));
  GridXXX->SetColumns(cols);
  GridXXX->ReBind();
  // Each search over the column it searches; the code search only where the kind has
  // a code column to search.
  ricerche_->Cambia(MaskEdBox8, k.ricercaCodice ? QString::fromLatin1(k.ricercaCodice) : QString());
  ricerche_->Cambia(MaskEdBox9, k.ricercaTesto ? QString::fromLatin1(k.ricercaTesto) : QString());
  // The nomenclature keeps the eight-place mask from the constructor; the other kinds search codes
  // of up to ten characters.
  if (k.testo != TestoNuovo::Nomenclatura) Maschera(MaskEdBox8, QStringLiteral(">") + QString(10, QLatin1Char('&')));
  // Brings the tools to the state of a window showing its list.
  Strumenti(false);
}

// Sets the tools for the tab in front: creating and deleting belong to the list, choosing a file
// to an open record of the "Gruppi" kinds. ElabNuovo and ElabCanc read these states back before
// acting.
void frmAXXX::Strumenti(bool record) {
  Band* b = ActiveBarPrc->Bands(QStringLiteral("Principale"));
  b->Tools(QStringLiteral("Nuovo"))->SetEnabled(!record);
  b->Tools(QStringLiteral("Cancella"))->SetEnabled(!record);
  // Brands keep ordering and print off once a record was opened.
  const bool list = !record && !(marche(Tag) && ordinato_);
  b->Tools(QStringLiteral("Ordine Crescente"))->SetEnabled(list);
  b->Tools(QStringLiteral("Ordine Decrescente"))->SetEnabled(list);
  b->Tools(QStringLiteral("Stampa"))->SetEnabled(list);
  const bool file = record && Tag.startsWith(QLatin1String("Gruppi"));
  b->Tools(QStringLiteral("Selezione File"))->SetEnabled(file);
  Command1->setEnabled(record);
}

// ---- Tools -------------------------------------------------------------------------

void frmAXXX::ToolClick(Tool* tool) {
  const QString name = tool->Name();
  // An error thrown by a tool is shown here, because Qt does not support exceptions passing
  // through its event handling.
  try {
    if (name == QLatin1String("Nuovo"))
      ElabNuovo();
    else if (name == QLatin1String("Cancella"))
      ElabCanc();
    else if (name == QLatin1String("Ordine Crescente"))
      ElabOrdine(true);
    else if (name == QLatin1String("Ordine Decrescente"))
      ElabOrdine(false);
    else if (name == QLatin1String("Selezione File"))
      ElabSelezioneFile();
    else if (name == QLatin1String("Stampa"))
      ElabStmp();
    else if (name == QLatin1String("Uscita"))
      Esci();
  } catch (const MorvoError& e) {
    VisErr(e);
  }
}

void frmAXXX::ElabOrdine(bool ascending) {
  const TipoAXXX& k = Tipo();
  // The direction follows the kind's description column: with XXX as that column, descending gives
  // "XXX DESC".
  QString none, order = QLatin1String(k.descrizione) + (ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
  QueryDB2(DatXXX, TabellaAXXX(k, ContestoDaGlobali()), none, order);
}

// Works in two stages: the engine inserts the row and returns its key, then the list is reopened
// on that key and the record tab shown. Returns -1 when the tool is disabled, a record is open,
// the user says no or a stage fails.
int frmAXXX::ElabNuovo() {
  Band* b = ActiveBarPrc->Bands(QStringLiteral("Principale"));
  // The tool's state is tested as well as the tab, so a second call is turned away while a book is
  // being made and the tool is off.
  if (!b->Tools(QStringLiteral("Nuovo"))->Enabled() || SchedaAperta()) return -1;
  const TipoAXXX& k = Tipo();
  const bool book = k.regola == RegolaCanc::Bollettari;
  // Books and registers are confirmed beforehand because CancellaNuovo does not take them back
  // when they are left untouched.
  if ((book || k.regola == RegolaCanc::Registri) && MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  // A book's tables take a moment: nothing else is started meanwhile.
  if (book) {
    SSTab1->setEnabled(false);
    b->Tools(QStringLiteral("Nuovo"))->SetEnabled(false);
  }
  ErrSection s(QStringLiteral("Sect. ElabNuovo()"));
  QVariant key;
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const ContestoDitta ditta = ContestoDaGlobali();
    key = NuovoAXXX(*CatalogoAXXX(k, ditta).connessione(), k, ditta);
    return 0;
  });
  // Done before the result is looked at, so that a failed creation does not leave the tab and the
  // tool disabled.
  if (book) {
    SSTab1->setEnabled(true);
    b->Tools(QStringLiteral("Nuovo"))->SetEnabled(true);
  }
  if (r != 0) return -1;
  ErrSection s2(QStringLiteral("Sect. ElabNuovo()"));
  return s2.run([&] {
    RiapriSu(DatXXX, ChiaveRiga(k), key);
    // RiapriSu settles on the first row when it cannot find the key. This second search makes sure
    // the row is really there, so that another record is not opened as the new one.
    if (!elenco() || !VaiA(*elenco(), ChiaveRiga(k), key)) return -1;
    if (!ApriSchedaNuova()) return -1;
    // Comes after the opening, because impostaScheda disables the combo for registers with SQZ up
    // to 11; for a new register the type can be chosen regardless.
    if (k.regola == RegolaCanc::Registri || Tag == QLatin1String("Categorie")) Combo1->setEnabled(true);
    db::Recordset& rs = *DatXXX->Recordset();
    if (marche(Tag)) {
      // A new brand starts with its own number as its brand code: CODICE 57 gives the text "57".
      // The value goes straight into the recordset, so the box has to be told to show it.
      rs.SetValue(QStringLiteral("CODICE_MARC"), rs.Value(QStringLiteral("CODICE")).toString());
      MaskEdBox3->ShowValue(rs.Value(QStringLiteral("CODICE_MARC")));
    }
    MaskEdBox* focus = MaskEdBox2;
    if (k.testo == TestoNuovo::Nomenclatura) {
      // The nomenclature is the kind whose key is typed by hand, so its box is opened for the new
      // row; SchedaLasciata closes it again.
      MaskEdBox1->setEnabled(true);
      focus = MaskEdBox1;
    } else {
      // The cursor goes to the box bound to the column the insert filled in. When no masked box of
      // the kind has that column, the description box keeps the focus.
      for (const CampoAXXX& f : k.campi)
        if (QLatin1String(f.colonna) == QLatin1String(k.colonnaNuovo))
          if (auto* m = qobject_cast<MaskEdBox*>(campo(f.controllo))) focus = m;
    }
    focus->setFocus();
    focus->selectAll();
    return 0;
  });
}

// Asks the engine for a refusal before troubling the user with questions, and again at the
// deletion itself, as things may have changed while the questions were open. A refusal is a
// message number, 0 meaning none.
int frmAXXX::ElabCanc() {
  Band* b = ActiveBarPrc->Bands(QStringLiteral("Principale"));
  if (!b->Tools(QStringLiteral("Cancella"))->Enabled() || SchedaAperta()) return -1;
  const TipoAXXX& k = Tipo();
  if (!RigaScelta()) return -1;
  db::Recordset* rs = elenco();
  const bool book = k.regola == RegolaCanc::Bollettari;
  ErrSection s(QStringLiteral("Sect. ElabCanc()"));
  int refusal = 0;
  // Read now, so that the deletion works on the row the user chose and does not depend on where
  // the list stands after the questions.
  const QVariant key = rs->Value(ChiaveRiga(k));
  if (s.run([&] {
        PointerGuard hourglass(PointerGuard::Hourglass);
        const ContestoDitta ditta = ContestoDaGlobali();
        // The fourth argument says whether the row is the last of the list: position 7 of 7 gives
        // true, 6 of 7 false.
        refusal = RifiutoCancAXXX(*CatalogoAXXX(k, ditta).connessione(), k, *rs, rs->AbsolutePosition() == rs->RecordCount(), ditta);
        return 0;
      }) != 0)
    return -1;
  if (refusal) {
    MsgBox(DizionMsg(refusal), vbInformation, kMorvo);
    return -1;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  // A book needs a second confirmation on top of the common one.
  if (book && MsgBox(DizionMsg(504), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  if (book) {
    SSTab1->setEnabled(false);
    b->Tools(QStringLiteral("Cancella"))->SetEnabled(false);
  }
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const ContestoDitta ditta = ContestoDaGlobali();
    refusal = CancellaAXXX(*CatalogoAXXX(k, ditta).connessione(), k, key, ditta);
    return 0;
  });
  // Enabled again before the outcome is tested, so both a failure and a refusal leave the window
  // usable.
  if (book) {
    SSTab1->setEnabled(true);
    b->Tools(QStringLiteral("Cancella"))->SetEnabled(true);
  }
  if (r != 0) return -1;
  if (refusal) {
    MsgBox(DizionMsg(refusal), vbInformation, kMorvo);
    return -1;
  }
  ErrSection s2(QStringLiteral("Sect. ElabCanc()"));
  return s2.run([&] {
    DatXXX->Refresh();
    db::Recordset* after = elenco();
    // Stands on the last row afterwards when rows are left, unless CnfFastExe is set.
    if (after && after->RecordCount() > 0 && !CnfFastExe) after->MoveLast();
    return 0;
  });
}

// Searches the rows already in the list without replacing its statement. Runs at each edit of a
// search box, and does nothing on the record tab, on an empty list or while the box holds no text.
void frmAXXX::ElabRic(int box, MaskEdBox* b) {
  if (SSTab1->currentIndex() != 0) return;
  db::Recordset* rs = elenco();
  const QString text = b->text();
  // Text() is compared with four underscores to catch a box whose first places are still unfilled.
  if (!rs || rs->RecordCount() == 0 || text.trimmed().isEmpty() || b->Text().left(4) == QLatin1String("____")) return;
  ErrSection s(QStringLiteral("Sect. ElabRic()"));
  s.run([&] {
    const TipoAXXX& k = Tipo();
    const char* column = box == 1 ? k.ricercaCodice : k.ricercaTesto;
    // A kind may have no column for this search; the box then has no effect.
    if (!column) return 0;
    // The condition is left open after the quote for ElaboraRicerca to work with the typed text.
    // With XXX as the text column it begins "XXX LIKE '", or "XXX LIKE '%%" when testoInizio is
    // set, which lets the text be found inside the description too.
    QString prefix = QLatin1String(column) + (k.testoInizio && box == 2 ? QStringLiteral(" LIKE '%%") : QStringLiteral(" LIKE '"));
    ElaboraRicerca(*rs, b, prefix);
    return 0;
  });
}

int frmAXXX::ElabSelezioneFile() {
  if (!SchedaAperta() || !Tag.startsWith(QLatin1String("Gruppi"))) return -1;
  // An unset ScegliFile counts as a cancelled choice, both giving an empty path. VisAXXX installs
  // the real dialog, so the window itself does not depend on it.
  const QString path = ScegliFile ? ScegliFile(this) : QString();
  if (path.isEmpty()) return -1;
  // A path the column cannot hold whole is not kept cut.
  if (path.size() > kPathMax) {
    MsgBox(DizionMsg(9922) + QStringLiteral("\n\n[") + path.left(80) + QStringLiteral("...]"), vbExclamation, kMorvo);
    return -1;
  }
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ToolClick()"));
  return s.run([&] {
    // Written into the record directly, then shown in the box, which does not learn of the change
    // by itself.
    DatXXX->Recordset()->SetValue(QStringLiteral("PATHH"), path);
    Text1->ShowValue(path);
    return 0;
  });
}

void frmAXXX::ElabStmp() {
  const QString report = ReportAXXX(Tipo(), Tag);
  // A kind without a report prints the window's image.
  if (report.isEmpty()) {
    StampaFinestra();
    return;
  }
  SetMousePointer(vbHourglass);
  int mode = 0;
  QString selection;
  StampRpt(0, mode, 0, PathStampe + report + QStringLiteral(".rpt"), FonteStampa(), StmpTab, StmpFrm, selection, StmpOrd, StmpPar);
}

// ---- Record tab ---------------------------------------------------------------------

void frmAXXX::SchedaMostrata(bool) {
  // Stays set for the life of the window; Strumenti reads it when the list comes back.
  if (marche(Tag)) ordinato_ = true;
  impostaScheda();
}

// Adapts the record tab to the row just opened: fills or positions the combo and decides which
// fields of this row may be changed. An empty recordset leaves all as it was.
void frmAXXX::impostaScheda() {
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  s.run([&] {
    const TipoAXXX& k = Tipo();
    db::Recordset& rs = *DatXXX->Recordset();
    if (rs.RecordCount() == 0) return 0;
    // While set, combo1Click ignores the combo, so filling it is not taken for a choice of the
    // user.
    riempiCombo_ = true;
    if (k.regola == RegolaCanc::Registri) {
      // Registers with SQZ up to 11 have a fixed type: 11 is locked, 12 can be changed.
      Combo1->setEnabled(rs.Value(QStringLiteral("SQZ")).toInt() > 11);
      // The first letter of TIPO gives the entry: "a" becomes A, found at position 1 of VACS,
      // hence "Acquisti". A letter not listed gives -1 and the combo shows no entry.
      Combo1->setCurrentIndex(int(kTipiRegistro.indexOf(rs.Value(QStringLiteral("TIPO")).toString().trimmed().left(1).toUpper())));
    } else if (Tag == QLatin1String("Categorie")) {
      Combo1->setEnabled(false);
      Combo1->clear();
      // The categories a category may belong to: those that are no sub-category.
      Combo1->addItem(QString());
      Combo1->addItems(CategorieMadri(*CatalogoAXXX(k, ContestoDaGlobali()).connessione(), rs.Value(QStringLiteral("CODICE"))));
      const QString sub = rs.Value(QStringLiteral("SOTTOCATEGORIA")).toString().trimmed();
      if (!sub.isEmpty()) {
        // A stored parent that is no longer among the candidates is added, so the record shows its
        // real value and not an empty choice.
        if (Combo1->findText(sub) < 0) Combo1->addItem(sub);
        Combo1->setCurrentText(sub);
      } else {
        Combo1->setCurrentIndex(0);
      }
      Combo1->setEnabled(true);
    } else if (k.regola == RegolaCanc::Bollettari) {
      // The description of book 1 can be changed by the service user alone.
      MaskEdBox2->setReadOnly(!UtService && rs.Value(QStringLiteral("CODICE")).toInt() == 1);
    } else if (k.regola == RegolaCanc::Valute) {
      // The currency whose code is CodValuta cannot have its conversion factor edited.
      MaskEdBox5->setReadOnly(rs.Value(QStringLiteral("CODICE")).toInt() == CodValuta);
    }
    riempiCombo_ = false;
    return 0;
  });
  // Cleared once more because an error leaves the block above before its own reset, and the combo
  // would then stay deaf to the user.
  riempiCombo_ = false;
}

// Closes the record through the frame, then deals with a new nomenclature row whose code was left
// as proposed. False means the frame could not leave the record, which then stays open.
bool frmAXXX::ChiudiScheda() {
  if (!SchedaAperta()) return true;
  const TipoAXXX& k = Tipo();
  // Both are read before the frame closes the record, while scheda_ still describes it.
  const bool nuovo = scheda_.Nuovo();
  const QVariant key = scheda_.Chiave();
  QString code;
  if (k.testo == TestoNuovo::Nomenclatura && DatXXX->Recordset() && DatXXX->Recordset()->RecordCount() > 0) {
    // Brings what is still in the boxes into the recordset, so that the code read next is the one
    // on the screen.
    DatXXX->CommitBound();
    code = DatXXX->Recordset()->Value(QStringLiteral("CODICE")).toString().trimmed();
  }
  if (!ElencoScheda::ChiudiScheda()) return false;
  const ContestoDitta ditta = ContestoDaGlobali();
  // A new code never typed is removed by the frame when nothing else was typed either.
  const bool ancora = elenco() && VaiA(*elenco(), ChiaveRiga(k), key);
  // A code counts as not typed when it is empty or equals the text the engine proposes for new
  // rows. A row that was not new is kept even with such a code.
  if (ancora && nuovo && k.testo == TestoNuovo::Nomenclatura && (code.isEmpty() || code == TestoNuovoAXXX(k, ditta))) {
    // A new code never typed is not kept.
    ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
    s.run([&] {
      CancellaRiga(*CatalogoAXXX(k, ditta).connessione(), TabellaAXXX(k, ditta), ChiaveRiga(k), key);
      DatXXX->Refresh();
      return 0;
    });
  }
  return true;
}

void frmAXXX::SchedaLasciata() { MaskEdBox1->setEnabled(false); }

// Removes a new row left untouched and tells whether it went. False covers the kinds that are
// kept, a refusal by the engine and an error, and the row stays in the list in each case.
bool frmAXXX::CancellaNuovo() {
  const TipoAXXX& k = Tipo();
  // A book (its tables made) and a register (its number given for good) were asked
  // for with a question the user answered: they stay.
  if (k.regola == RegolaCanc::Bollettari || k.regola == RegolaCanc::Registri) return false;
  const QVariant key = scheda_.Chiave();
  int refusal = 0;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const ContestoDitta ditta = ContestoDaGlobali();
    refusal = CancellaAXXX(*CatalogoAXXX(k, ditta).connessione(), k, key, ditta);
    if (refusal == 0) DatXXX->Refresh();
    return 0;
  });
  return r == 0 && refusal == 0;
}

// ---- Fields ---------------------------------------------------------------------------

bool frmAXXX::validaCodice() {
  if (!MaskEdBox1->isEnabled() || !SchedaAperta() || Tipo().testo != TestoNuovo::Nomenclatura) return true;
  ErrSection s(QStringLiteral("Sect. MaskEdBox1_Validate()"));
  return s.run([&] {
           const QString code = MaskEdBox1->ClipText().trimmed();
           db::Recordset& rs = *DatXXX->Recordset();
           if (code.isEmpty()) {
             MaskEdBox1->setFocus();
             return -1;
           }
           const ContestoDitta ditta = ContestoDaGlobali();
           // Always against the other rows: the record view holds one row.
           if (NomenclaturaPresente(*CatalogoAXXX(Tipo(), ditta).connessione(), code, rs.Value(QStringLiteral("SQZ")))) {
             MsgBox(DizionMsg(159), vbInformation, kMorvo);
             // Puts back the proposed text and records it, so that a window closed at this point
             // still finds a code ChiudiScheda recognises as not typed.
             MaskEdBox1->SetText(TestoNuovoAXXX(Tipo(), ditta));
             RegistraCampo(DatXXX, MaskEdBox1);
             MaskEdBox1->setFocus();
             MaskEdBox1->selectAll();
             return -1;
           }
           // A full code takes eight characters: "0101210" has seven and is refused.
           if (code.size() < 8) {
             MsgBox(DizionMsg(223), vbInformation, kMorvo);
             MaskEdBox1->setFocus();
             return -1;
           }
           RegistraCampo(DatXXX, MaskEdBox1);
           return 0;
         }) == 0;
}

// Checks a field as the user leaves it and answers whether it may be left. The special cases of
// single fields come first, then the number checks, and the frame's own handling last, so it is
// skipped for a refused value.
bool frmAXXX::Lascia(QWidget* w) {
  if (!SchedaAperta() || !DatXXX->Recordset() || DatXXX->Recordset()->RecordCount() == 0) return true;
  const TipoAXXX& k = Tipo();
  ErrSection s(QStringLiteral("Sect. Validate()"));
  bool kept = true;
  s.run([&] {
    if (w == MaskEdBox1) {
      // eventFilter shuts the list tab while the code is being typed. It is opened again before
      // the check, whatever its outcome.
      SSTab1->setTabEnabled(0, true);
      if (!validaCodice()) {
        kept = false;
        return 0;
      }
    } else if (w == MaskEdBox2) {
      VrfApici(*MaskEdBox2);
    } else if (w == MaskEdBox3 && marche(Tag) && MaskEdBox3->text().trimmed().isEmpty()) {
      MsgBox(DizionMsg(353), vbInformation, kMorvo);
      MaskEdBox3->setFocus();
      kept = false;
      return 0;
    } else if (w == MaskEdBox4 && k.regola == RegolaCanc::Registri && MaskEdBox4->text().trimmed().isEmpty()) {
      MsgBox(DizionMsg(353), vbInformation, kMorvo);
      // An empty box is not refused here: it takes the register's description and the field can be
      // left.
      MaskEdBox4->SetText(MaskEdBox2->text().trimmed());
    } else if (w == MaskEdBox46 || w == MaskEdBox10 || w == MaskEdBox11) {
      auto* m = static_cast<MaskEdBox*>(w);
      // The account search starts for a value that was typed and changed, so passing through a
      // filled field does not open it.
      if (!m->ClipText().trimmed().isEmpty() && m->DataChanged()) {
        QString none, order;
        SeekPConti(m, none, order);
      }
    }
    // Numbers are numbers: a bad one is refused and the stored value comes back.
    for (const CampoAXXX& f : k.campi) {
      if (!f.numero || campo(f.controllo) != w) continue;
      // The cast is not checked: a field marked as a number in a kind's table must be a masked
      // box.
      auto* m = static_cast<MaskEdBox*>(w);
      if (VrfNum(*m, DatXXX->Recordset()->Value(m->DataField())) != 0) {
        m->setFocus();
        kept = false;
        return 0;
      }
    }
    // MaskEdBox6 is checked as a number for any kind that binds it, even one whose table does not
    // mark it so. Unbound, it has no column to compare with.
    if (w == MaskEdBox6 && !MaskEdBox6->DataField().isEmpty() &&
        VrfNum(*MaskEdBox6, DatXXX->Recordset()->Value(MaskEdBox6->DataField())) != 0) {
      MaskEdBox6->setFocus();
      kept = false;
      return 0;
    }
    ElencoScheda::Lascia(w);
    return 0;
  });
  return kept;
}

void frmAXXX::combo1Click(int index) {
  if (riempiCombo_ || !Combo1->isEnabled() || !SchedaAperta()) return;
  ErrSection s(QStringLiteral("Sect. Combo1_Click()"));
  s.run([&] {
    db::Recordset& rs = *DatXXX->Recordset();
    QString field;
    QVariant value;
    if (Tipo().regola == RegolaCanc::Registri) {
      // Four entries, 0 to 3, have a letter in kTipiRegistro; an index outside would read past its
      // end.
      if (index < 0 || index > 3) return 0;
      field = QStringLiteral("TIPO");
      value = QString(kTipiRegistro.at(index));
    } else if (Tag == QLatin1String("Categorie")) {
      field = QStringLiteral("SOTTOCATEGORIA");
      // The text is cut to 20 characters before it goes into SOTTOCATEGORIA.
      value = Combo1->currentText().left(20).trimmed();
    } else {
      return 0;
    }
    const QVariant cur = rs.Value(field);
    // The same choice made again writes nothing. A null counts as different from any text, so
    // choosing the empty entry over a null is still stored.
    if (cur.isNull() || cur.toString() != value.toString()) {
      // Pending edits of the other fields go into the record first, before AggRecAdo writes this
      // one.
      DatXXX->CommitBound();
      int mode = 1;
      AggRecAdo(mode, rs, field, value);
    }
    VrfSSTab0(1, SSTab1, Combo1);
    return 0;
  });
}

void frmAXXX::checkClick(CheckBox* box) {
  if (!SchedaAperta() || box->DataField().isEmpty()) return;
  ErrSection s(QStringLiteral("Sect. Check_Click()"));
  s.run([&] {
    // The register's flags are written at once into their columns.
    DatXXX->Recordset()->SetValue(box->DataField(), box->Value() == 1 ? 1 : 0);
    // The value is already stored, so the box must not look changed and be written again with the
    // bound fields.
    box->SetDataChanged(false);
    return 0;
  });
}

void frmAXXX::command1Click() {
  if (!SchedaAperta()) return;
  ErrSection s(QStringLiteral("Sect. Command1_Click()"));
  s.run([&] {
    // Needed before the picker: the loop at the end shows each bound field again from the record,
    // and an edit not yet committed would be overwritten by the old value.
    DatXXX->CommitBound();
    if (Tag == QLatin1String("Reparti Cassa")) {
      SeekAliqIva(*DatXXX->Recordset());
    } else if (marche(Tag)) {
      // The party picker writes the supplier into the window registered for brands.
      if (CollForm.Find(kBrandsKey) != this) {
        if (CollForm.Contains(kBrandsKey)) CollForm.Remove(kBrandsKey);
        CollForm.Add(this, kBrandsKey);
      }
      SeekCF(QStringLiteral("F"), QStringLiteral("54"));
    }
    // What the pickers wrote is shown.
    for (QWidget* w : campi_)
      if (auto* bc = dynamic_cast<BoundControl*>(w))
        if (!bc->DataField().isEmpty() && DatXXX->Recordset()->HasField(bc->DataField()))
          bc->ShowValue(DatXXX->Recordset()->Value(bc->DataField()));
    return 0;
  });
}

// ---- Events ----------------------------------------------------------------------------

void frmAXXX::Form_Activate() {
  ErrSection s(QStringLiteral("Sect. Form_Activate()"));
  s.run([&] {
    InsTextTTT(MaskEdBox8->toolTip(), MaskEdBox9);
    // A record under lock is signalled to AdoFormAct through skip.
    int mode = 0, skip = LockFlag() ? 1 : 0;
    AdoFormAct(mode, DatXXX, skip);
    QStringList l = EmptyTexts(10);
    l[0] = Tag == QLatin1String("Reparti Cassa") ? QStringLiteral("Item1,Item1") : QStringLiteral("Supplier,Supplier");
    int set = 12;
    if (Zero()) ActBarIco(Command1, l, set);
    return 0;
  });
}

bool frmAXXX::eventFilter(QObject* o, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(o);
  // While a new nomenclature code is being typed the list cannot be reached by its tab; Lascia
  // opens it again when the box is left.
  if (e->type() == QEvent::FocusIn && w == MaskEdBox1 && MaskEdBox1->isEnabled()) SSTab1->setTabEnabled(0, false);
  if (e->type() == QEvent::FocusOut && (w == MaskEdBox8 || w == MaskEdBox9)) {
    // A search box is emptied on leaving, with signals held so that nothing takes the clearing for
    // a new search. Returning false lets the box handle the loss of focus as usual.
    QSignalBlocker quiet(w);
    static_cast<MaskEdBox*>(w)->clear();
    return false;
  }
  return ElencoScheda::eventFilter(o, e);
}

void frmAXXX::closeEvent(QCloseEvent* e) {
  // The record is left first (the frame); what it could not save keeps the window open.
  ElencoScheda::closeEvent(e);
  // A refused close leaves the window in use, so its lock, registration and connection must stay.
  if (e->isAccepted()) unload();
}

void frmAXXX::unload() {
  // Set at once, so that the destructor coming after a close, or a call made during the work
  // below, finds nothing left to do.
  if (unloaded_) return;
  unloaded_ = true;
  QObject::disconnect(Attivazione);
  ErrSection s(QStringLiteral("Sect. Form_Unload()"));
  s.run([&] {
    SetMousePointer(vbHourglass);
    // The tool of the main window that opened the kind; one it lacks is skipped.
    const TipoAXXX& k = Tipo();
    if (MainFrame* main = MainWin ? MainWin : Zero())
      if (Tool* t = main->MainBar()->FindTool(QLatin1String(k.banda), QString::fromUtf8(k.strumento))) t->SetEnabled(true);
    // Removed when it is this window that is registered; another brands window may have taken the
    // key since.
    if (CollForm.Find(kBrandsKey) == this) CollForm.Remove(kBrandsKey);
    scheda_.Rilascia();
    SetMousePointer(vbDefault);
    return 0;
  });
  SetMousePointer(vbDefault);
  // The list's connection is dropped last, after Rilascia has let the record go, and also when an
  // error cut the steps above short.
  CnXXX.reset();
}

// ---- Opener ------------------------------------------------------------------------------

int VisAXXX(const QString& tag, MainFrame* main) {
  // The window deletes itself on closing, so it is held through a pointer that becomes null when
  // that happens.
  QPointer<frmAXXX> w = new frmAXXX();
  ErrSection s(QStringLiteral("Sect. VisAXXX()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // Comes first because Tipo(), and with it the title, the bindings and the list statement,
    // depends on the tag.
    w->Tag = tag;
    w->MainWin = main;
    const TipoAXXX& k = w->Tipo();
    // A kind without a caption number (0) shows its tag as the title.
    w->setWindowTitle(k.didascalia ? DizionMsg(k.didascalia) : tag);
    w->Imposta();
    w->ScegliFile = [](QWidget* parent) {
      QFileDialog dlg(parent, QStringLiteral("Morvo"), sys::LocalPath(PathRoot));
      dlg.setFileMode(QFileDialog::ExistingFile);
      // Cancelling gives an empty path, which ElabSelezioneFile takes as nothing chosen.
      if (ShowModal(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
      return dlg.selectedFiles().first();
    };
    const ContestoDitta ditta = ContestoDaGlobali();
    QString path = CatalogoAXXX(k, ditta).percorso();
    CondizioneSql q = ElencoAXXX(k, ditta);
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(w, w->DatXXX, path, q.sql, w->CnXXX, rs, q.params) != 0) return -1;
    // Opening the list may have let the window go; nothing below may touch it then.
    if (!w) return -1;
    // The party picker finds the brands editor that asks for a supplier here.
    if (tag.startsWith(QLatin1String("Marche")) && !CollForm.Contains(kBrandsKey)) CollForm.Add(w, kBrandsKey);
    // The placement option of the main window applies to this one kind and needs a main window to
    // ask; the others open at position 0.
    const int position = tag == QLatin1String("Stati Lavorazione") && main ? main->PlacementOption() : 0;
    if (VisFinest(main, w, position, QString()) != 0) return -1;
    DizionForm(0, w->objectName(), w, QString());
    if (tag == QLatin1String("Stati Lavorazione")) DizionForm(1, w->objectName(), w, QString());
    // Its tools, tabs, headings and labels in the user's language.
    DizionGlossario(w, {9903, 9904, 9905});
    AperturaIntera(main, w);
    if (main && main->ChildArea()) {
      // With the window as context, Qt drops the connection when it is destroyed. The signal comes
      // for any child window, hence the comparison with the activated one.
      w->Attivazione = QObject::connect(main->ChildArea(), &QMdiArea::subWindowActivated, w, [w](QMdiSubWindow* sub) {
        if (w && sub && sub->widget() == w.data()) w->Form_Activate();
      });
    }
    // Called by hand the first time, as the window was shown before the signal was connected.
    w->Form_Activate();
    return 0;
  });
  // A window that failed halfway is unloaded here, if it still exists, and not left open without
  // its list.
  if (r != 0 && w) UnloadForm(w);
  return r;
}

// Ties three tools of the main window to their kinds. Tool and tag are kept apart because they can
// differ: "Tipologie LP" opens the kind "Tipologie Liste Prelievo".
void RegistraTabelle() {
  const struct {
    const char* tool;
    const char* tag;
  } menu[] = {{"Stati Lavorazione", "Stati Lavorazione"},
              {"Tipo Chiamate", "Tipo Chiamate"},
              {"Tipologie LP", "Tipologie Liste Prelievo"}};
  for (const auto& m : menu) {
    const QString tag = QString::fromLatin1(m.tag);
    // The tag is copied into the action, which runs long after this loop and its variables are
    // gone.
    Principale::RegistraAzione(QString::fromLatin1(m.tool), [tag](Principale* main, Tool*, const QString&) {
      // Without the permission checked here the action ends with -1 and no window is created.
      if (!VerifUT(2)) return -1;
      return VisAXXX(tag, main);
    });
  }
}
