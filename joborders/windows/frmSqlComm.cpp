/*
 * Collects the search conditions for job orders and turns them into an SQL condition for the
 * caller. ApriSqlComm prepares the window, fills its lists and shows it modally. Run or F2 calls
 * ElabCondiz, which gathers the controls through Condizioni, has the engine build the condition,
 * keeps it in Risultato and accepts the dialog. ApriSqlComm then copies that result and the chosen
 * sort order out, and deletes the window. On any other way out the caller's variables stay as they
 * were.
 */
#include "joborders/windows/frmSqlComm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdNumera.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "joborders/windows/frmVarie/frmVarie.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/pickers/MdSeekAA.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "parties/windows/frmClientiAS.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
// Key of this window in the collection of open forms; being a single key, it allows one search
// window at a time.
const QString kSlot = QStringLiteral("Duecento");
QLabel* etichetta(QWidget* p, const char* name, const QString& text) {
  auto* l = new QLabel(text, p);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}
// The parent matters: Qt makes radio buttons with the same parent exclude one another, so each
// independent choice needs a parent of its own.
QRadioButton* opzione(QWidget* p, const char* name, const QString& text) {
  auto* o = new QRadioButton(text, p);
  o->setObjectName(QString::fromLatin1(name));
  return o;
}
QPushButton* bottone(QWidget* p, const char* name) {
  auto* b = new QPushButton(QStringLiteral("..."), p);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}
}  // namespace

// Creates the controls and their connections but loads no list; the four data controls are filled
// by ApriSqlComm, and the combos stay empty until then.
frmSqlComm::frmSqlComm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSqlComm"));
  setWindowTitle(QStringLiteral("Condizioni di ricerca"));
  auto* v = new QVBoxLayout(this);
  ActiveBarPrc_ = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  Band* b = ActiveBarPrc_->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Run"), QStringLiteral("Esegue"))->SetToolTipText(QStringLiteral("Esegue la ricerca"));
  b->Add(1, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  v->addWidget(ActiveBarPrc_->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBarPrc_, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Run"))
      ElabCondiz();
    else
      reject();
  });
  DatGrpMr = new DataControl(this, QStringLiteral("DatGrpMr"));
  DatNaz = new DataControl(this, QStringLiteral("DatNaz"));
  DatZon = new DataControl(this, QStringLiteral("DatZon"));
  DatTC = new DataControl(this, QStringLiteral("DatTC"));
  for (DataControl* d : {DatGrpMr, DatNaz, DatZon, DatTC}) d->hide();
  auto* g = new QGridLayout;
  v->addLayout(g);
  Check2 = new CheckBox(QStringLiteral("Movimenti esclusi ..."), this, QStringLiteral("Check2"));
  Check1 = new CheckBox(QStringLiteral("Destinazione"), this, QStringLiteral("Check1"));
  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  // Both combos accept free text, and Condizioni reads what is written in them, not the selected
  // entry.
  Combo1->setEditable(true);
  Combo2 = new QComboBox(this);
  Combo2->setObjectName(QStringLiteral("Combo2"));
  Combo2->setEditable(true);
  DBCombo5 = new DataCombo(this, QStringLiteral("DBCombo5"));
  DBCombo3 = new DataCombo(this, QStringLiteral("DBCombo3"));
  DBCombo1 = new DataCombo(this, QStringLiteral("DBCombo1"));
  DBCombo2 = new DataCombo(this, QStringLiteral("DBCombo2"));
  DBCombo5->SetRowSource(DatGrpMr, QStringLiteral("TIPO"), QStringLiteral("CODICE_MRC"));
  DBCombo3->SetRowSource(DatTC, QStringLiteral("XXX"), QStringLiteral("CODICE"));
  DBCombo1->SetRowSource(DatNaz, QStringLiteral("NAZIONE"), QStringLiteral("NAZIONE"));
  DBCombo2->SetRowSource(DatZon, QStringLiteral("XXX"), QStringLiteral("XXX"));
  // Boxes take up to 30 letters unless another mask is given, which keeps the list below to the
  // exceptions.
  const auto box = [this](const char* name, const QString& mask = Lettere(30)) { return ::Casella(this, QLatin1String(name), mask); };
  MaskEdBox2 = box("MaskEdBox2");
  MaskEdBox26 = box("MaskEdBox26", Lettere(50));
  MaskEdBox6 = box("MaskEdBox6");
  MaskEdBox5 = box("MaskEdBox5");
  MaskEdBox7 = box("MaskEdBox7");
  MaskEdBox9 = box("MaskEdBox9", Lettere(50));
  MaskEdBox14 = box("MaskEdBox14");
  MaskEdBox17 = box("MaskEdBox17");
  MaskEdBox18 = box("MaskEdBox18");
  MaskEdBox11 = box("MaskEdBox11", Lettere(15));
  MaskEdBox12 = box("MaskEdBox12");
  MaskEdBox21 = box("MaskEdBox21");
  MaskEdBox22 = box("MaskEdBox22");
  MaskEdBox20 = box("MaskEdBox20");
  MaskEdBox13 = box("MaskEdBox13", QStringLiteral("#####"));
  MaskEdBox1 = box("MaskEdBox1", Lettere(50));
  MaskEdBox88 = box("MaskEdBox88");
  MaskEdBox3 = box("MaskEdBox3", QStringLiteral("##-##-##"));
  MaskEdBox4 = box("MaskEdBox4", QStringLiteral("##-##-##"));
  MaskEdBox10 = box("MaskEdBox10");
  MaskEdBox15 = box("MaskEdBox15");
  MaskEdBox16 = box("MaskEdBox16", Lettere(2));
  MaskEdBox8 = box("MaskEdBox8");
  MaskEdBox19 = box("MaskEdBox19");
  Text1 = new TextBox(this, QStringLiteral("Text1"));
  Text2 = new TextBox(this, QStringLiteral("Text2"));
  Text22 = new TextBox(this, QStringLiteral("Text22"));
  TBComm = new TextBox(this, QStringLiteral("TBComm"));
  // Hidden carriers, not fields for the user: Condizioni reads the operator and agent codes and
  // the rows' table from them, next to the visible names.
  for (TextBox* t : {Text1, Text2, Text22, TBComm}) t->hide();
  Option1 = opzione(this, "Option1", QStringLiteral("Descrizione"));
  Option11 = opzione(this, "Option11", QStringLiteral("Note"));
  Option17 = opzione(this, "Option17", QStringLiteral("Variante"));
  Option1->setChecked(true);
  // A container of its own keeps the date choice separate from the Descrizione, Note and Variante
  // buttons, whose parent is the dialog. Without it, choosing "Inizio" would uncheck
  // "Descrizione".
  auto* dates = new QWidget(this);
  auto* dl = new QHBoxLayout(dates);
  dl->setContentsMargins(0, 0, 0, 0);
  Option12 = opzione(dates, "Option12", QStringLiteral("Consegna"));
  Option3 = opzione(dates, "Option3", QStringLiteral("Inizio"));
  Option4 = opzione(dates, "Option4", QStringLiteral("Fine"));
  Option2 = opzione(dates, "Option2", QStringLiteral("Scadenze di pagamento"));
  for (QRadioButton* o : {Option12, Option3, Option4, Option2}) dl->addWidget(o);
  Option12->setChecked(true);
  // Separate parent again, so the sort order does not disturb the other two choices.
  auto* sorts = new QWidget(this);
  auto* sl = new QHBoxLayout(sorts);
  sl->setContentsMargins(0, 0, 0, 0);
  Option22 = opzione(sorts, "Option22", QStringLiteral("Numero"));
  Option23 = opzione(sorts, "Option23", QStringLiteral("Data Consegna"));
  sl->addWidget(Option22);
  sl->addWidget(Option23);
  Option22->setChecked(true);
  Command1 = bottone(this, "Command1");
  Command2 = bottone(this, "Command2");
  Command3 = bottone(this, "Command3");
  Command4 = bottone(this, "Command4");
  Command5 = bottone(this, "Command5");
  Cmd4 = bottone(this, "Cmd4");
  Cmd5 = bottone(this, "Cmd5");
  // The operator picker (time recording) is not in this build.
  Command4->setEnabled(false);
  // The code list writes the chosen code into the "Elenco ..." box.
  connect(Command5, &QPushButton::clicked, this, [this] { RifElenco(1, new frmVarie(this), this); });
  // The labels held in members are those ApriSqlComm may caption again; the others are created
  // where they are laid out.
  Label2 = etichetta(this, "Label2", QStringLiteral("Stato"));
  Label4 = etichetta(this, "Label4", QStringLiteral("Codice Prodotto"));
  Label5 = etichetta(this, "Label5", QStringLiteral("Rif. Ns. Offerta"));
  Label7 = etichetta(this, "Label7", QStringLiteral("Manuale"));
  Label8 = etichetta(this, "Label8", QStringLiteral("Elenco ..."));
  Label11 = etichetta(this, "Label11", QStringLiteral("Rif. Ordine Cliente"));
  Label13 = etichetta(this, "Label13", QStringLiteral("Matricola"));
  Label18 = etichetta(this, "Label18", QStringLiteral("Tipo Chiamata"));
  Label19 = etichetta(this, "Label19", QStringLiteral("Schemi vari"));
  Label22 = etichetta(this, "Label22", QStringLiteral("ISO"));
  int r = 0;
  // Puts one line in the grid: label in column 0, controls from column 1 onwards. A null label
  // leaves the first column blank but still uses up a line.
  const auto row = [&](QWidget* l, std::initializer_list<QWidget*> ws) {
    if (l) g->addWidget(l, r, 0);
    int c = 1;
    for (QWidget* w : ws) g->addWidget(w, r, c++);
    ++r;
  };
  row(nullptr, {Check2});
  row(Label2, {Combo1});
  row(etichetta(this, "Label3", QStringLiteral("C/CN")), {Combo2});
  row(etichetta(this, "Label1", QStringLiteral("Gruppo Merc.")), {DBCombo5});
  row(Label18, {DBCombo3});
  row(Label4, {MaskEdBox2, MaskEdBox26, Command2});
  row(Label11, {MaskEdBox6});
  row(Label5, {MaskEdBox5});
  row(etichetta(this, "Label6", QStringLiteral("Codice Articolo")), {MaskEdBox7, Command3});
  row(nullptr, {Option1, Option11, Option17});
  row(nullptr, {MaskEdBox9, MaskEdBox14});
  row(Label19, {MaskEdBox17, MaskEdBox18});
  row(Label8, {MaskEdBox11, Command5});
  row(Label7, {MaskEdBox12});
  row(Label22, {MaskEdBox21, MaskEdBox22, MaskEdBox20});
  row(etichetta(this, "Label9", QStringLiteral("Nominativo")), {MaskEdBox13, MaskEdBox1, Command1, Check1});
  row(etichetta(this, "Label10", QStringLiteral("Operatore")), {MaskEdBox88, Command4});
  row(etichetta(this, "Label12", QStringLiteral("Per Data ...")), {MaskEdBox3, MaskEdBox4, dates});
  row(Label13, {MaskEdBox10});
  row(etichetta(this, "Label14", QStringLiteral("Nazione e zona")), {DBCombo1, DBCombo2});
  row(etichetta(this, "Label15", QStringLiteral("Località e Prov.")), {MaskEdBox15, MaskEdBox16});
  row(etichetta(this, "Label16", QStringLiteral("Agente-Agenzia")), {MaskEdBox8, Cmd4, MaskEdBox19, Cmd5});
  row(etichetta(this, "Label17", QStringLiteral("Ordina per ...")), {sorts});
  // Only these three boxes have something to check or copy when focus leaves them.
  for (MaskEdBox* m : {MaskEdBox3, MaskEdBox4, MaskEdBox13}) m->installEventFilter(this);
  // Choosing a work or delivery date starts the period afresh from DataLav with an open end. The
  // clicked signal comes from the user and not from setChecked, so the default set above does not
  // fill the dates. "Scadenze di pagamento" is left out and keeps the period already typed.
  for (QRadioButton* o : {Option12, Option3, Option4})
    connect(o, &QRadioButton::clicked, this, [this] {
      MaskEdBox3->SetText(DataLav);
      MaskEdBox4->clear();
      MaskEdBox3->setFocus();
    });
  connect(Check1, &QCheckBox::clicked, this, [this] { MaskEdBox1->setFocus(); });
  for (QRadioButton* o : {Option11, Option17}) connect(o, &QRadioButton::clicked, this, [this] { MaskEdBox9->setFocus(); });
  connect(Command1, &QPushButton::clicked, this, [this] {
    // The same button serves two searches: with "Destinazione" ticked it looks among the sites of
    // one customer, otherwise among the customers.
    if (Check1->Value() == 1) {
      auto* jo = qobject_cast<frmComm*>(CollForm.Find(QStringLiteral("Tremila")));
      // The customer is that of the current row in the open job order window. Without that window,
      // its recordset or a current row the number is 0, and the search is not opened.
      const long cf = jo && jo->DatMovCtl->Recordset() && !jo->DatMovCtl->Recordset()->Eof()
                          ? long(jo->DatMovCtl->Recordset()->Value(QStringLiteral("CODICE_CF")).toLongLong())
                          : 0;
      if (cf == 0) return;
      // The variable goes in as "A" and is read again afterwards for the answer: the text after
      // the first "+" is the chosen site, so "A+Deposito Nord" puts "Deposito Nord" in the box.
      // With no "+" the box keeps its text.
      QString kind = QStringLiteral("A");
      SeekSEDI(new frmClientiAS, kind, cf, false, nullptr);
      if (kind.contains(QLatin1Char('+'))) MaskEdBox1->SetText(kind.mid(kind.indexOf(QLatin1Char('+')) + 1));
    } else {
      SeekCF(QStringLiteral("C"), QStringLiteral("2100"));
    }
  });
  // CnfLimitMg decides which article picker opens. The first is handed the boxes for code and
  // description; the second gets this window, a number for the request and a condition on the
  // articles.
  connect(Command2, &QPushButton::clicked, this, [this] {
    if (CnfLimitMg)
      SeekArtMg(nullptr, MaskEdBox2, MaskEdBox26, nullptr);
    else
      SeekAA(this, QStringLiteral("57"), QString(), commesse::ArticoliProdotto());
  });
  // Same choice as for the product, but here the code box alone is passed and the second picker
  // gets no condition.
  connect(Command3, &QPushButton::clicked, this, [this] {
    if (CnfLimitMg)
      SeekArtMg(nullptr, MaskEdBox7, nullptr, nullptr);
    else
      SeekAA(this, QStringLiteral("58"), QString(), QString());
  });
  connect(Cmd4, &QPushButton::clicked, this, [] { SeekCF(QStringLiteral("A"), QStringLiteral("68")); });
  connect(Cmd5, &QPushButton::clicked, this, [] { SeekCF(QStringLiteral("A"), QStringLiteral("6888")); });
}

// Takes a snapshot of the controls without changing or checking them. A new search field has to be
// copied here, or it has no effect on the search.
commesse::CondizioniRicerca frmSqlComm::Condizioni() const {
  using C = commesse::CondizioniRicerca;
  C c;
  c.righe = TBComm->Text();
  c.esclusi = Check2->Value() == 1;
  c.stato = Combo1->currentText();
  c.cnc = Combo2->currentText();
  // An empty optional means "no condition", which a plain 0 could not tell apart from a code of 0.
  // It is returned when the combo is blank or its list is missing or has no current row.
  const auto codice = [](const DataCombo* d, DataControl* dc) -> std::optional<int> {
    if (d->Text().trimmed().isEmpty() || !dc->Recordset() || dc->Recordset()->Eof() || dc->Recordset()->Bof()) return std::nullopt;
    return d->ItemValue(d->currentIndex()).toInt();
  };
  c.gruppo = codice(DBCombo5, DatGrpMr);
  c.tipoChiamata = codice(DBCombo3, DatTC);
  c.codProdotto = MaskEdBox2->text();
  c.desProdotto = MaskEdBox26->text();
  c.rifOrdine = MaskEdBox6->text();
  c.rifOfferta = MaskEdBox5->text();
  c.codArticolo = MaskEdBox7->text();
  c.testoRiga = MaskEdBox9->text();
  c.variante2 = MaskEdBox14->text();
  // Descrizione is the fallback when neither of the other two is checked.
  c.colonnaRiga = Option11->isChecked() ? C::Colonna::Note : Option17->isChecked() ? C::Colonna::Variante : C::Colonna::Descrizione;
  c.schema1 = MaskEdBox17->text();
  c.schema2 = MaskEdBox18->text();
  c.elenco = MaskEdBox11->text();
  c.manuale = MaskEdBox12->text();
  c.iso1 = MaskEdBox21->text();
  c.iso2 = MaskEdBox22->text();
  c.iso3 = MaskEdBox20->text();
  // An empty or non-numeric box gives 0, because toLong returns 0 when it cannot convert.
  c.codiceCF = MaskEdBox13->ClipText().trimmed().toLong();
  c.nominativo = MaskEdBox1->text();
  c.destinazione = Check1->Value() == 1;
  c.codOperatore = Text1->Text();
  c.nomeOperatore = MaskEdBox88->text();
  // Tested in turn, with the delivery date as the fallback, so exactly one date column is chosen.
  c.data = Option3->isChecked() ? C::Data::Inizio : Option4->isChecked() ? C::Data::Fine : Option2->isChecked() ? C::Data::Scadenze : C::Data::Consegna;
  c.dal = DataTestoMemorizzato(MaskEdBox3->ClipText(), FmtData);
  // An empty end is passed as a null date, which marks the period as open.
  c.al = MaskEdBox4->ClipText().trimmed().isEmpty() ? QDate() : DataTestoMemorizzato(MaskEdBox4->ClipText(), FmtData);
  c.matricola = MaskEdBox10->text();
  c.nazione = DBCombo1->Text();
  c.zona = DBCombo2->Text();
  c.localita = MaskEdBox15->text();
  c.provincia = MaskEdBox16->text();
  // Each agent travels twice, as the visible name and as the code in its hidden box.
  c.agente = MaskEdBox8->text();
  c.codAgente = Text2->Text();
  c.agente2 = MaskEdBox19->text();
  c.codAgente2 = Text22->Text();
  return c;
}

// If building the condition fails, accept is not reached: the window stays open with what was
// typed, and Risultato keeps its former value.
void frmSqlComm::ElabCondiz() {
  ErrSection s(QStringLiteral("Sect. ElabCondiz()"));
  s.run([&] {
    Risultato = commesse::ElabCondiz(Condizioni(), ContestoDaGlobali());
    // The trimmed SQL is also left on the toolbar's Tag; ApriSqlComm itself reads Risultato.
    ActiveBarPrc_->Tag = Risultato.sql.trimmed();
    hide();
    accept();
    return 0;
  });
}

// F2 does the same as the Run tool, and Escape rejects, so ApriSqlComm returns -1.
void frmSqlComm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    ElabCondiz();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Works on focus-out and still hands the event to the base class, except after a failed date
// check, where false lets the box handle it as usual.
bool frmSqlComm::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut) {
    if (o == MaskEdBox3 || o == MaskEdBox4) {
      auto* m = static_cast<MaskEdBox*>(o);
      if (!m->ClipText().trimmed().isEmpty()) {
        if (!VrfData(*m, false, 0, 1)) return false;
        // A valid start date is copied over the end date, replacing what was there. Leaving the
        // start box with 01-03-25 gives a search for that single day until the end is changed, so
        // the end has to be typed second.
        if (m == MaskEdBox3) MaskEdBox4->SetText(MaskEdBox3->Text());
      }
    } else if (o == MaskEdBox13) {
      VrfNum(*MaskEdBox13, QVariant());
    }
  }
  return QDialog::eventFilter(o, e);
}

// Shortcut for the job order window: the rows' table, the quote flag and the caption of the code
// list are read from the caller, which must not be null.
int ApriSqlComm(frmSqlComm* dlg, frmComm* caller, CondizioneSql& condizione, bool& perConsegna) {
  return ApriSqlComm(dlg, caller, caller->TBComm, caller->Preventivi(), caller->Command8->toolTip(), condizione, perConsegna);
}

// Returns 0 when the search was run, and -1 on cancel or failure, with condizione and perConsegna
// untouched. Takes over dlg and deletes it before returning.
int ApriSqlComm(frmSqlComm* dlg, QWidget* caller, const QString& tbComm, bool preventivi, const QString& elenco,
                CondizioneSql& condizione, bool& perConsegna) {
  QPointer<frmSqlComm> w = dlg;
  int result = -1;
  ErrSection s(QStringLiteral("Sect. SekkComm()"));
  s.run([&] {
    // Checked before registering. The throw leaves the section, and the clean-up below deletes
    // this window while the one already registered keeps its key.
    if (CollForm.Contains(kSlot))
      throw MorvoError(457, QStringLiteral("SekkComm"), QStringLiteral("This key is already associated with an element of this collection"));
    CollForm.Add(w, kSlot);
    // Read again after the window closes: a changed Tag makes the result count as cancelled.
    w->Tag = QStringLiteral("Condizioni");
    w->setWindowTitle(DizionMsg(1220));
    DizionForm(2, w->objectName(), w, QString());
    // The lists in the user's language, nothing chosen: an empty box sets no condition.
    DizionCmbBx(10, 1, w->Combo1, true);
    DizionCmbBx(15, 1, w->Combo2, true);
    // The selection and the text are both cleared because Condizioni reads the text: an entry left
    // showing would become a condition nobody asked for.
    for (QComboBox* c : {w->Combo1, w->Combo2}) {
      c->setCurrentIndex(-1);
      c->setEditText(QString());
    }
    const struct {
      int entry;
      QLabel* label;
    } map[] = {{2, w->Label5},  {3, w->Label2},  {6, w->Label11}, {11, w->Label13}, {12, w->Label7},
               {14, w->Label19}, {20, w->Label18}, {22, w->Label22}, {23, w->Label4}};
    // Configured captions go over the translated ones, so this follows DizionForm; an empty entry
    // leaves the label alone.
    for (const auto& m : map)
      if (!CommConfig.value(m.entry).isEmpty()) m.label->setText(CommConfig.value(m.entry));
    w->Label8->setText(elenco.trimmed());
    // Quotes cannot be searched by work start or end, in line with ElabCommVR, which hides those
    // dates for them.
    if (preventivi) {
      w->Option4->setEnabled(false);
      w->Option3->setEnabled(false);
    }
    // Payment due dates can be chosen only if the engine finds a schedule for this rows' table.
    w->Option2->setEnabled(commesse::ScadenzarioPresente(tbComm));
    // The flag picks the database: true for the general tables of groups, countries and zones,
    // false for the job orders' own, where the call types are.
    const struct {
      DataControl* dc;
      CondizioneSql q;
      bool varie;
    } lists[] = {{w->DatGrpMr, commesse::ListaGruppi(), true},
                 {w->DatNaz, commesse::ListaNazioni(), true},
                 {w->DatZon, commesse::ListaZone(), true},
                 {w->DatTC, commesse::ListaTipiChiamata(), false}};
    for (const auto& l : lists) {
      QString path = l.varie ? Catalogo::Varie().percorso() : Catalogo::Commesse().percorso(), sql = l.q.sql;
      std::shared_ptr<db::Connection> cn;
      std::shared_ptr<db::Recordset> rs;
      // The first list that fails ends the preparation, and the dialog is not shown. The window is
      // tested too, as it may have been destroyed during the call.
      if (ApriDBAdo(w, l.dc, path, sql, cn, rs) != 0 || !w) return -1;
    }
    for (DataCombo* d : {w->DBCombo5, w->DBCombo3, w->DBCombo1, w->DBCombo2}) d->Reload();
    // Set before the dialog runs, because Condizioni reads the rows' table back from this hidden
    // box.
    w->TBComm->SetText(tbComm);
    SetMousePointer(vbDefault);
    const int shown = ShowModal(w);
    // The window must still exist, have been accepted and carry its Tag; otherwise result keeps
    // its initial -1.
    if (w && shown == QDialog::Accepted && w->Tag == QLatin1String("Condizioni")) {
      condizione = w->Risultato;
      perConsegna = w->Option23->isChecked();
      result = 0;
    }
    return 0;
  });
  if (w) {
    // Runs after success, cancel and failure alike. The key is removed if it belongs to this
    // window, which it does not when the check at the start threw.
    if (CollForm.Find(kSlot) == w) CollForm.Remove(kSlot);
    delete w.data();
  }
  // Focus goes back to the calling window on every path, so caller must be valid even when the
  // search fails.
  caller->setFocus();
  return result;
}
