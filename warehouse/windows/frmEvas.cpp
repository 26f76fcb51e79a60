/*
 * Asks how a document is to be fulfilled: the target kind, cause, dates, an existing document to
 * use, the quantity and what to carry over. The constructor builds the controls mostly disabled,
 * and the callers enable what they offer. On showing, attiva keeps the option texts in OptTag,
 * translates the form and applies the opening option. From then on opzioneCliccata works on the
 * kept texts: OpzioneEvas resets the dependent fields, then ElabCausEvas selects a cause where one
 * applies. Costruisci passes the final check to ConfermaEvas.
 */
#include "warehouse/windows/frmEvas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdNumera.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/MdNumerazione.h"
#include "lookup/windows/pickers/frmSeekFF.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Stile.h"
#include "warehouse/windows/GestSelettori.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
// At 96 dots per inch a pixel is 15 twips (1440 / 96); the form's heights are written in twips and
// divided by this.
constexpr int kTwipsPx = 15;
// An object without the property gives an empty string, which the callers of this function read as
// "no tag set".
QString tagDi(const QObject* o) { return o->property("Tag").toString(); }
}  // namespace

frmEvas::frmEvas(QWidget* parent) : DialogoCondizioni(QStringLiteral("frmEvas"), parent) {
  setWindowTitle(QStringLiteral("Evasione Documento"));
  auto* lay = new QVBoxLayout(this);
  ActiveBarPrc = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  Band* band = ActiveBarPrc->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  band->Add(0, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  band->Add(1, QStringLiteral("Conferma"))->SetToolTipText(QStringLiteral("Conferma (F2)"));
  Tool* libri = band->Add(2, QStringLiteral("Bollettari"), QString(), Tool::Combo);
  libri->SetVisible(false);
  band->Add(3, QStringLiteral("NoteCampo"), QString(), Tool::Check)
      ->SetToolTipText(QStringLiteral("Note Integrative di corpo [\\MorvoW\\Condivisa\\DittaXXX\\CommesseConfigEvas.ini]"));
  lay->addWidget(ActiveBarPrc->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBarPrc, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Conferma")) Conferma();
    else if (t->Name() == QLatin1String("Uscita")) Uscita();
    else if (t->Name() == QLatin1String("NoteCampo")) altezza();
  });

  Label1 = new QLabel(QStringLiteral("Evasione Movimento?"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont f = Label1->font();
  f.setBold(true);
  Label1->setFont(f);
  lay->addWidget(Label1);

  auto* g = new QGridLayout;
  lay->addLayout(g);
  auto* opzioni = new QGroupBox(this);
  auto* og = new QGridLayout(opzioni);
  // Holds the addresses of the members, so the loop can fill Opt1 to Opt8. The buttons run down
  // two columns of four: i = 5 (Opt6) lands in row 1, column 1.
  QRadioButton** opts[] = {&Opt1, &Opt2, &Opt3, &Opt4, &Opt5, &Opt6, &Opt7, &Opt8};
  for (int i = 0; i < 8; ++i) {
    auto* o = new QRadioButton(i == 0 ? QStringLiteral("Ordine Cliente") : QStringLiteral("....."), opzioni);
    o->setObjectName(QStringLiteral("Opt%1").arg(i + 1));
    og->addWidget(o, i % 4, i / 4);
    *opts[i] = o;
    // The clicked signal is not sent by setChecked, so code that checks a button itself must also
    // call opzioneCliccata, as attiva does.
    connect(o, &QRadioButton::clicked, this, [this, i] { opzioneCliccata(i); });
  }
  Opt1->setChecked(true);
  g->addWidget(opzioni, 0, 0, 1, 4);

  DatCaus = new DataControl(this, QStringLiteral("DatCaus"));
  // Never shown: it only supplies the rows of DBCombo1 and the recordset that ElabCausEvas
  // searches.
  DatCaus->hide();
  DBCombo1 = new ::DataCombo(this, QStringLiteral("DBCombo1"));
  DBCombo1->SetRowSource(DatCaus, QStringLiteral("DESC_CAUS"));
  Label3 = Riga(g, 1, "Label3", QStringLiteral("Causale di evasione"), {DBCombo1});
  MaskEdBox16 = NuovaData("MaskEdBox16");
  MaskEdBox2 = NuovaData("MaskEdBox2");
  Label5 = Riga(g, 2, "Label5", QStringLiteral("Data Doc."), {MaskEdBox16});
  Label11 = Riga(g, 3, "Label11", QStringLiteral("Data Reg."), {MaskEdBox2});
  MaskEdBox3 = NuovaCasella("MaskEdBox3", 10);
  Label4 = Riga(g, 4, "Label4", QStringLiteral("Rif. Docum."), {MaskEdBox3});

  Check1 = new CheckBox(QStringLiteral("Utilizza Documento già esistente ..."), this, QStringLiteral("Check1"));
  Check1->setToolTip(QStringLiteral("Non crea Doc.to ma ne utilizza uno esistente ..."));
  MaskEdBox19 = new MaskEdBox(this, QStringLiteral("MaskEdBox19"));
  MaskEdBox19->SetMask(QStringLiteral("######"));
  MaskEdBox19->setToolTip(QStringLiteral("Numero del documento"));
  MaskEdBox18 = NuovaCasella("MaskEdBox18", 10);
  MaskEdBox18->setToolTip(QStringLiteral("Numero integrativo del documento (Bis)"));
  Check3 = new CheckBox(QStringLiteral("Ultimo Documento"), this, QStringLiteral("Check3"));
  Command20 = Bottone("Command20");
  Command20->setToolTip(QStringLiteral("Seleziona documento di riferimento ..."));
  g->addWidget(Check1, 5, 0, 1, 2);
  auto* esistente = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{MaskEdBox19, MaskEdBox18, Check3, Command20}) esistente->addWidget(w);
  g->addLayout(esistente, 6, 0, 1, 4);

  MaskEdBox1 = new MaskEdBox(this, QStringLiteral("MaskEdBox1"));
  Label2 = Riga(g, 7, "Label2", QStringLiteral("Q.tà Prodotto"), {MaskEdBox1});
  const auto check = [this](const char* nome, const QString& testo, const QString& tip) {
    auto* c = new CheckBox(testo, this, QString::fromLatin1(nome));
    if (!tip.isEmpty()) c->setToolTip(tip);
    return c;
  };
  Check2 = check("Check2", QStringLiteral("Rif. Vs. Ord./Off."), QStringLiteral("Inserisce nel Doc.to generato riferimenti ... (corpo)"));
  Check5 = check("Check5", QStringLiteral("Rif. Vs. D.D.T."), QStringLiteral("Inserisce nel Doc.to generato riferimenti ... (corpo)"));
  Check4 = check("Check4", QStringLiteral("Rif. Doc. Evasione"), QStringLiteral("Inserisce rif. Documento generato dall'evasione"));
  Check6 = check("Check6", QStringLiteral("Evasione Note"), QStringLiteral("(righe senza Codice e con Quantità = 0)"));
  Check8 = check("Check8", QStringLiteral("Senza righe di dati"), QString());
  Check88 = check("Check88", QStringLiteral("Forza righe 'Escluse'"), QStringLiteral("(dal calcolo)"));
  Check888 = check("Check888", QStringLiteral("+++ Schede Produzione"), QStringLiteral("(costi vari e lavorazioni)"));
  CheckLog = check("CheckLog", QStringLiteral("Process log file"), QStringLiteral("(...\\MorvoW\\Condivisa\\Temp\\LogFile_Process.txt)"));
  Check7 = check("Check7", QStringLiteral("....."), QString());
  // Three boxes to a row from row 8: the nine fill rows 8 to 10, and the year follows in row 11. A
  // tenth box would fall into the year's row.
  int r = 8, col = 0;
  for (CheckBox* c : {Check2, Check5, Check4, Check6, Check8, Check88, Check888, CheckLog, Check7}) {
    g->addWidget(c, r, col);
    if (++col == 3) {
      col = 0;
      ++r;
    }
  }
  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Label6 = Riga(g, 11, "Label6", QStringLiteral("Anno"), {Combo1});
  DBCombo2 = new ::DataCombo(this, QStringLiteral("DBCombo2"));
  Label14 = Riga(g, 12, "Label14", QStringLiteral("Stato Lav."), {DBCombo2});
  Label14->setToolTip(QStringLiteral("(Avanzamento Stato Lavoraz.)"));
  // the caller's extra row notes, shown with "NoteCampo"
  auto* note = new QGroupBox(this);
  note->setObjectName(QStringLiteral("FrameNote"));
  auto* ng = new QGridLayout(note);
  // Appended in order, so Chk[4] is the box named "Chk4", in the middle of the three by three
  // grid.
  for (int i = 0; i < 9; ++i) {
    auto* c = new CheckBox(QStringLiteral("."), note, QStringLiteral("Chk%1").arg(i));
    ng->addWidget(c, i / 3, i % 3);
    Chk << c;
  }
  note->hide();
  lay->addWidget(note);
  Image1->setObjectName(QStringLiteral("Image1"));

  // the opening state; the callers enable what they offer
  Check4->setChecked(true);
  Check6->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{Opt5, Opt6, Opt7, Opt8, CheckLog, Check3, Check7, Check8, Check88, Check888, Combo1,
                                                     Label2, Label3, Label6, MaskEdBox18, MaskEdBox19, Command20})
    w->setEnabled(false);
  Label14->hide();
  DBCombo2->hide();

  // The toggled signal also follows a setChecked by program, so a caller that ticks the box gets
  // the same field states as a user.
  connect(Check1, &QCheckBox::toggled, this, [this] { check1Cambiato(); });
  // "Last document" and a typed number exclude each other: clicking here empties the number, and
  // typing a number removes this tick.
  connect(Check3, &QCheckBox::clicked, this, [this] {
    MaskEdBox19->SetText(QString());
    MaskEdBox18->SetText(QString());
  });
  // Only the user's typing sends textEdited, so the clearing done by Check3 does not come back
  // here and untick it.
  connect(MaskEdBox19, &QLineEdit::textEdited, this, [this] { Check3->setChecked(false); });
  connect(Command20, &QPushButton::clicked, this, [this] {
    ErrSection s(QStringLiteral("Sect. Command20_Click()"));
    s.run([&] {
      SeekFF(QStringLiteral("CM"), 0, Combo1->currentText().right(2));
      return 0;
    });
  });
  // Check88 loses its tick on every click of Check8, in both directions, and can be ticked again
  // only while Check8 is off.
  connect(Check8, &QCheckBox::clicked, this, [this] {
    Check88->setChecked(false);
    Check88->setEnabled(!Check8->isChecked());
  });
  connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) {
    const QString anno = Combo1->currentText().right(2);
    for (MaskEdBox* b : {MaskEdBox16, MaskEdBox2}) {
      // Only the last two digits change: the text 150324 with the year 2025 chosen becomes 150325.
      // Empty or disabled boxes are left alone.
      const QString t = b->Text();
      if (b->isEnabled() && !Testo(b).isEmpty()) b->SetText(t.left(4) + anno);
    }
  });
  connect(MaskEdBox1, &QLineEdit::textEdited, this, [this] {
    const QString c = codice();
    // For these codes the typed quantity is not held to QtaProd.
    if (c == QLatin1String("602") || c == QLatin1String("3000") || c == QLatin1String("3001")) return;
    const double q = Testo(MaskEdBox1).toDouble();
    // With QtaProd 10, typing 12 shows the message and puts 10 back, while a 0 is replaced by 10
    // without a message. An empty box is accepted, so the user can clear it and type again.
    if (q > QtaProd) {
      MsgBox(DizionMsg(508), vbInformation, kMorvo);
      MaskEdBox1->SetText(QString::number(QtaProd));
    } else if (q == 0 && !Testo(MaskEdBox1).isEmpty()) {
      MaskEdBox1->SetText(QString::number(QtaProd));
    }
  });
  MaskEdBox16->installEventFilter(this);
  MaskEdBox2->installEventFilter(this);
  Prepara(QStringLiteral("Icon1.jpg"));
  Pictures(*ActiveBarPrc, {QStringLiteral("NoteCampo,Legend"), QStringLiteral("Conferma,Select"), QStringLiteral("Uscita,Exit")}, 0);
  Picture(Command20, QStringLiteral("File,File"), 10);
  GestBollett(ActiveBarPrc, QStringLiteral("Bollettari"), AnnoSfx);
  // GestBollett makes the tool visible when it has filled it; it is hidden again until
  // ElabCausEvas finds a cause that needs a book.
  libri->SetVisible(false);
  resize(640, 7400 / kTwipsPx);
}

// Counts from 1, with 0 for no button checked, whereas opzioneCliccata and OptTag count from 0:
// Opt3 is 3 here and index 2 there.
int frmEvas::Opzione() const {
  const QRadioButton* o[] = {Opt1, Opt2, Opt3, Opt4, Opt5, Opt6, Opt7, Opt8};
  for (int i = 0; i < 8; ++i)
    if (o[i]->isChecked()) return i + 1;
  return 0;
}

// The book is the first two characters of the chosen entry: one starting with "12" gives "12".
// Book 1 and a hidden tool both give an empty string, so a caller cannot tell them apart.
QString frmEvas::Libro() const {
  Tool* t = ActiveBarPrc->FindTool(QStringLiteral("Principale"), QStringLiteral("Bollettari"));
  if (!t || !t->Visible()) return QString();
  const QString l = t->Text().left(2).trimmed();
  return l == QLatin1String("1") ? QString() : l;
}

void frmEvas::showEvent(QShowEvent* e) {
  DialogoCondizioni::showEvent(e);
  attiva();
}

void frmEvas::attiva() {
  // once a showing: the caller's texts are kept before the translation
  if (tagDi(Label1) == Label1->text() && !OptTag.isEmpty()) return;
  ErrSection s(QStringLiteral("Sect. Form_Activate()"));
  s.run([&] {
    // OpzioneEvas and ConfermaEvas compare this tag, and the texts in OptTag, with Italian
    // literals. Reading them after DizionForm would make those comparisons fail in another
    // language.
    Label1->setProperty("Tag", Label1->text());
    OptTag.clear();
    for (QRadioButton* o : {Opt1, Opt2, Opt3, Opt4, Opt5, Opt6, Opt7, Opt8}) OptTag << o->text();
    // Code 30050 shares the dictionary entries of 3005. The later tests on codice() still tell the
    // two apart.
    const QString c = codice() == QLatin1String("30050") ? QStringLiteral("3005") : codice();
    DizionForm(0, objectName(), this, c);
    if (c == QLatin1String("5") || c == QLatin1String("6") || c == QLatin1String("7") || c == QLatin1String("4000")) {
      Check2->setText(DizionMsg(c == QLatin1String("6") ? 987 : 1534));
      Check5->setText(DizionMsg(1533));
    }
    // Brings the dependent fields to the state of the first option; the cases below then move to
    // another option where the code or country asks for it.
    opzioneCliccata(0);
    // a country not configured is the home one
    const bool italia = CodIso.isEmpty() || CodIso == QLatin1String("IT");
    if (codice() == QLatin1String("7") && italia) {
      Opt3->setChecked(true);
      opzioneCliccata(2);
    } else if (!italia && !QStringList{"00", "5", "604", "30051", "3006"}.contains(codice())) {
      Opt2->setChecked(true);
      opzioneCliccata(1);
    }
    if (codice() == QLatin1String("30050") ||
        (Opt2->isChecked() && codice().startsWith(QLatin1String("3005")) && codice() != QLatin1String("30051")))
      opzioneCliccata(1);
    // the year list of a target family the caller names
    if (!tagDi(Combo1).isEmpty() && Combo1->count() == 0) {
      // the years of the family's tables in that catalog
      QString catalogo = tagDi(Combo1);
      if (!tagDi(Label6).isEmpty()) ELabAnnTbs(catalogo, tagDi(Label6));
      // The years found for the table family come first, and the general list serves when there
      // are none. A combo already filled by its caller is not reached.
      ActBarAnn(Combo1, ListAnniTb.isEmpty() ? ListAnni : ListAnniTb);
    }
    return 0;
  });
}

// Until attiva has filled OptTag an index has no text, so an early click does nothing. OpzioneEvas
// must run before ElabCausEvas: it disables the cause and hides the books, which would undo the
// selection if the order were reversed.
void frmEvas::opzioneCliccata(int i) {
  if (i < 0 || i >= OptTag.size()) return;
  const QString t = OptTag[i];
  OpzioneEvas(t);
  if (i == 0) {
    if (t == QLatin1String("D D T")) ElabCausEvas(5);
    else if (t == QLatin1String("D D T (C/to Lavoro)")) ElabCausEvas(26);
    else if (t == QLatin1String("DDT Carico")) ElabCausEvas(3);
  } else if (i == 1 && t.startsWith(QLatin1String("D D T"))) {
    // The second option needs only the beginning of the text, while the first compares it whole to
    // tell causes 5, 26 and 3 apart.
    ElabCausEvas(5);
  } else if (i == 2 && t == QLatin1String("D D T di Carico")) {
    ElabCausEvas(3);
  }
}

// Expects the untranslated option text. It first puts the dependent fields back to disabled and
// empty, then enables what this text and codice() call for, so nothing is carried over from the
// option chosen before.
void frmEvas::OpzioneEvas(const QString& testo) {
  DBCombo1->setEnabled(false);
  DBCombo1->setCurrentIndex(0);
  Label3->setEnabled(false);
  if (Tool* t = ActiveBarPrc->FindTool(QStringLiteral("Principale"), QStringLiteral("Bollettari"))) t->SetVisible(false);
  for (MaskEdBox* b : {MaskEdBox2, MaskEdBox3}) {
    b->SetText(QString());
    b->setEnabled(false);
  }
  // With this tag the cause, registration date and reference stay disabled, and ConfermaEvas
  // accepts without testing anything.
  if (property("Tag").toString() == QLatin1String("Documenti Sospesi")) return;
  // Receipts and invoices, except the proforma, have a registration date, proposed equal to the
  // document date. "Fattura Acquisto" passes this test and can pass the next one too, and then
  // needs both a date and a reference.
  if (testo.startsWith(QLatin1String("Ricevuta")) ||
      (testo.startsWith(QLatin1String("Fattura")) && testo != QLatin1String("Fattura Proforma"))) {
    MaskEdBox2->setEnabled(true);
    MaskEdBox2->SetText(MaskEdBox16->Text());
  }
  if ((testo == QLatin1String("Fattura Acquisto") && tagDi(Label1) != QLatin1String("Creazione Documento?")) ||
      testo == QLatin1String("D D T di Carico")) {
    MaskEdBox3->setEnabled(true);
    if (isVisible()) MaskEdBox3->setFocus();
  }
  // Cleared for every option first; a tick from an earlier choice would otherwise remain on a box
  // that is now disabled.
  for (CheckBox* c : {Check8, Check88, Check888}) {
    c->setChecked(false);
    c->setEnabled(false);
  }
  Label6->setEnabled(false);
  Combo1->setEnabled(false);
  const QString c = codice();
  if (testo == QLatin1String("Commessa Cliente") || c == QLatin1String("3000")) {
    if (QStringList{"5", "6", "3005", "30050"}.contains(c))
      for (CheckBox* x : {Check8, Check88, Check888}) x->setEnabled(true);
    if (c == QLatin1String("30050")) Check888->setEnabled(true);
    // A caller that puts a Tag on Check888 keeps it from being ticked in advance.
    if (c.startsWith(QLatin1String("3005")) && tagDi(Check888).isEmpty()) Check888->setChecked(true);
    if (c == QLatin1String("100") || c == QLatin1String("3000")) {
      Label6->setEnabled(true);
      Combo1->setEnabled(true);
    }
  }
  // Reads the buttons, not `testo`, so the new option must already be checked when this runs;
  // attiva calls setChecked first for that reason.
  if (c == QLatin1String("3001")) Check7->setEnabled(!(Opt2->isChecked() || Opt4->isChecked()));
  if (tagDi(Label1) == QLatin1String("Evasione Lista P.?"))
    Check2->setEnabled(testo == QLatin1String("Ordini Fornitore") || testo == QLatin1String("Rich. Offerta Fornitore"));
  if ((testo == QLatin1String("Preventivo Produzione") && c == QLatin1String("609")) || c == QLatin1String("604")) {
    Label6->setEnabled(true);
    Combo1->setEnabled(true);
  }
}

// Selects the cause with code `causa` in DBCombo1. When the list is missing, empty or lacks the
// code, a message names the code and the selection stays as OpzioneEvas left it.
void frmEvas::ElabCausEvas(int causa) {
  int passo = 1;
  ErrSection s(QStringLiteral("Sect. ElabCausEvas() [%1/%2]").arg(causa).arg(passo));
  s.run([&] {
    // Enabled before the search, so the user can still choose a cause by hand when the expected
    // one is not found.
    DBCombo1->setEnabled(true);
    Label3->setEnabled(true);
    const std::shared_ptr<db::Recordset> rs = DatCaus->Recordset();
    if (rs && rs->IsOpen() && rs->RecordCount() > 0) rs->FindKey(QStringLiteral("CODICE_CAUS"), causa);
    if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof()) {
      MsgBox(DizionMsg(254) + QStringLiteral(" (%1)").arg(causa), vbInformation, kMorvo);
      return 0;
    }
    passo = 2;
    // The combo lists descriptions, so the row found by its code is selected through its
    // DESC_CAUS.
    DBCombo1->Scegli(rs->Value(QStringLiteral("DESC_CAUS")).toString());
    // Only an unloading cause (type S) shows the delivery-note books; for the others Libro returns
    // an empty string because the tool stays hidden.
    if (rs->Value(QStringLiteral("TIPOLOGIA")).toString().trimmed() == QLatin1String("S")) {
      if (Tool* t = ActiveBarPrc->FindTool(QStringLiteral("Principale"), QStringLiteral("Bollettari"))) t->SetVisible(true);
      passo = 3;
    }
    return 0;
  });
}

// The tests stop at the first failure, which keeps the dialog's data from being accepted. Fields
// are required only while enabled, so the states set by OpzioneEvas and check1Cambiato decide what
// is asked for here.
bool frmEvas::ConfermaEvas() {
  if (property("Tag").toString() == QLatin1String("Documenti Sospesi")) return true;
  // An empty number converts to 0, so using an existing document needs either a number or the tick
  // for the last one. With Check3 disabled this test does not apply.
  if (Check1->isChecked() && Testo(MaskEdBox19).toLong() == 0 && !Check3->isChecked() && Check3->isEnabled()) {
    MsgBox(DizionMsg(24), vbInformation, kMorvo);
    return false;
  }
  if (Testo(MaskEdBox16).isEmpty() || (MaskEdBox2->isEnabled() && Testo(MaskEdBox2).isEmpty())) {
    MsgBox(DizionMsg(509), vbInformation, kMorvo);
    return false;
  }
  if (!VrfData(*MaskEdBox16, false, 0, 0)) return false;
  if (MaskEdBox2->isEnabled()) {
    if (!VrfData(*MaskEdBox2, false, 0, 0)) return false;
    const QDate d = DataTestoMemorizzato(Testo(MaskEdBox16), FmtData), r = DataTestoMemorizzato(Testo(MaskEdBox2), FmtData);
    // A document of 10 March registered on 8 March is refused and the registration date becomes 10
    // March; the user then confirms again. Equal dates pass.
    if (d.isValid() && r.isValid() && r < d) {
      MsgBox(DizionMsg(510), vbInformation, kMorvo);
      MaskEdBox2->SetText(MaskEdBox16->Text());
      return false;
    }
  }
  if (MaskEdBox3->isEnabled() && Testo(MaskEdBox3).isEmpty()) {
    MsgBox(DizionMsg(24), vbInformation, kMorvo);
    return false;
  }
  // Fulfilling a job order needs at least one of the two references; the message quotes both
  // captions as the user sees them, translated.
  if (tagDi(Label1) == QLatin1String("Evasione Commessa?") && !Check2->isChecked() && !Check4->isChecked()) {
    MsgBox(DizionMsg(511) + QLatin1Char(' ') + Check2->text().trimmed() + QStringLiteral(", ") + Check4->text().trimmed() +
               QLatin1Char('!'),
           vbInformation, kMorvo);
    return false;
  }
  return true;
}

// The string argument is left unwritten; only the result of the test counts.
bool frmEvas::Costruisci(QString&) { return ConfermaEvas(); }

void frmEvas::check1Cambiato() {
  if (Check1->isChecked()) {
    // The supplementary number stays disabled when the sixth option is checked, even though the
    // main number opens.
    MaskEdBox18->setEnabled(!Opt6->isChecked());
    MaskEdBox19->setEnabled(true);
    Check3->setEnabled(true);
    // the job-order picker, for a job order of the year list
    Command20->setEnabled(tagDi(Label6) == QLatin1String("tbComm") && Opt3->isChecked() && !Check3->isChecked());
    MaskEdBox19->setFocus();
    MaskEdBox19->selectAll();
  } else {
    // Emptied as well as disabled, so no number from an earlier choice remains in the boxes.
    for (MaskEdBox* b : {MaskEdBox18, MaskEdBox19}) {
      b->SetText(QString());
      b->setEnabled(false);
    }
    Check3->setEnabled(false);
    Command20->setEnabled(false);
  }
}

void frmEvas::altezza() {
  Tool* t = ActiveBarPrc->FindTool(QStringLiteral("Principale"), QStringLiteral("NoteCampo"));
  const bool su = t && t->Checked();
  if (auto* f = findChild<QGroupBox*>(QStringLiteral("FrameNote"))) f->setVisible(su);
  // The heights come to 626 pixels with the notes and 493 without (9400 / 15 and 7400 / 15,
  // rounded down); the width the user has set is kept.
  resize(width(), (su ? 9400 : 7400) / kTwipsPx);
}

void frmEvas::keyPressEvent(QKeyEvent* e) { DialogoCondizioni::keyPressEvent(e); }

// The copy runs from the registration date to the document date, the reverse of the proposal made
// in OpzioneEvas. An empty or invalid date copies nothing, and neither does a disabled document
// date. The event still goes on to the base class.
bool frmEvas::eventFilter(QObject* o, QEvent* e) {
  // a registration date left valid is the document date too
  if (o == MaskEdBox2 && e->type() == QEvent::FocusOut && !Testo(MaskEdBox2).isEmpty() &&
      DataTestoMemorizzato(Testo(MaskEdBox2), FmtData).isValid() && MaskEdBox16->isEnabled())
    MaskEdBox16->SetText(MaskEdBox2->Text());
  return DialogoCondizioni::eventFilter(o, e);
}
