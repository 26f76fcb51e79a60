/*
 * Builds and runs the modal window for the transport data of one document: shipping terms,
 * packages and weights, carrier, loading and delivery times, hourly costs and stock cause.
 * VisPrdPODT binds the controls to columns of the header row according to the document type, opens
 * the lists, attaches the row and shows the window. Edits then go into that same row, either from
 * the handlers set up in collega or from Lascia when a field is left. Code that writes a column
 * directly follows it with Rileggi or clears the control's changed flag, so that control and row
 * agree. Ddtt decides from the stored means of transport whether the carrier fields are open, so
 * the row must be up to date before it runs.
 */
#include "documents/windows/frmPrdPODT/frmPrdPODT.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QPointer>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "documents/engine/MdSatellitiDoc.h"
#include "documents/windows/SatellitiDocumento.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/engine/RigaCF.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
// Membership test, used here for document types: tra(8, {8, 12, 13}) is true and tra(5, {8, 12,
// 13}) is false.
bool tra(int k, std::initializer_list<int> l) { return std::find(l.begin(), l.end(), k) != l.end(); }
TextBox* testo(QWidget* p, const char* name) { return new TextBox(p, QLatin1String(name)); }
}  // namespace

frmPrdPODT::frmPrdPODT(QWidget* parent) : SatelliteDocumento(parent, QStringLiteral("frmPrdPODT"), QStringLiteral("Dati Trasporto")) {
  ActiveBar31 = Barra(QStringLiteral("ActiveBar31"), {{0, "Stampa"}, {1, "Uscita", nullptr, "Uscita (Esc)"}});
  DatCaus = new DataControl(this, QStringLiteral("DatCaus"));
  DatAspMe = new DataControl(this, QStringLiteral("DatAspMe"));
  DatCaus->hide();
  DatAspMe->hide();
  auto* page = new QWidget(this);
  Cornice()->addWidget(page, 1);
  auto* g = new QGridLayout(page);
  int r = 0;
  // Lays out one line, with the caption in column 0 and up to three controls after it, then moves
  // r on. Rows added by hand below share the same r and must advance it themselves. The captions
  // go through fromUtf8 because some hold accented letters or the degree sign.
  auto riga = [&](const char* label, const char* name, QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr) {
    g->addWidget(Etichetta(page, name, QString::fromUtf8(label)), r, 0);
    g->addWidget(a, r, 1);
    if (b) g->addWidget(b, r, 2);
    if (c) g->addWidget(c, r, 3);
    ++r;
  };
  Text9 = testo(page, "Text9");
  riga("Spedizione o dati compilatore", "Label1", Text9);
  Combo3 = new ComboVoci(page, QStringLiteral("Combo3"), {"Franco", "Assegnato", "Franco con addebito in fattura"}, true);
  riga("Porto", "Label2", Combo3);
  Text14 = testo(page, "Text14");
  riga("Resa merce o tipologia", "Label3", Text14);
  Text10 = testo(page, "Text10");
  riga("Garanzia merce", "Label4", Text10);
  Combo4 = new ComboVoci(page, QStringLiteral("Combo4"), {"Mittente", "Vettore", "Destinatario"}, true);
  riga("Trasporto a mezzo", "Label5", Combo4);
  Check8 = new CheckBox(QStringLiteral("Auto Colli/Peso"), page, QStringLiteral("Check8"));
  g->addWidget(Check8, r++, 1);
  MaskEdBox16 = ::Casella(page, QStringLiteral("MaskEdBox16"), QString(), QStringLiteral("(Totale Colonna Q.tà)"));
  MaskEdBox1 = CasellaNumero(page, QStringLiteral("MaskEdBox1"), 15, QStringLiteral("#,###.#0"));
  MaskEdBox1->setToolTip(QStringLiteral("(Campo numerico libero ...)"));
  riga("N° Colli / N° Colli o Q.tà", "Label6", MaskEdBox16, MaskEdBox1);
  MaskEdBox20 = ::Casella(page, QStringLiteral("MaskEdBox20"), QString(), QStringLiteral("(Peso Netto + Tara)"));
  MaskEdBox27 = ::Casella(page, QStringLiteral("MaskEdBox27"));
  riga("Peso / Tara", "Label7", MaskEdBox20, MaskEdBox27);
  Text7 = testo(page, "Text7");
  riga("Tempi consegna", "Label8", Text7);
  Text1 = testo(page, "Text1");
  Text5 = testo(page, "Text5");
  Command14 = Pulsante(page, "Command14", QStringLiteral("..."));
  riga("Mezzo, Targa, Autista", "Label9", Text1, Text5, Command14);
  Text17 = testo(page, "Text17");
  Text18 = testo(page, "Text18");
  Text2 = testo(page, "Text2");
  Command9 = Pulsante(page, "Command9", QStringLiteral("..."));
  riga("Vettore", "Label10", Text17, Command9);
  g->addWidget(Text18, r++, 1);
  g->addWidget(Text2, r++, 1);
  DBCombo2 = new DataCombo(page, QStringLiteral("DBCombo2"));
  // The list uses TIPO both as the text shown and as the bound column, so the row stores the
  // description itself and not a code. DBCombo5 below differs: it shows DESC_CAUS but stands for
  // CODICE_CAUS.
  DBCombo2->SetRowSource(DatAspMe, QStringLiteral("TIPO"), QStringLiteral("TIPO"));
  riga("Aspetto esteriore beni", "Label11", DBCombo2);
  Text3 = testo(page, "Text3");
  riga("Luogo di carico", "Label12", Text3);
  Text6 = testo(page, "Text6");
  riga("Luogo di scarico", "Label13", Text6);
  auto ora = [&](const char* n) { return ::Casella(page, QLatin1String(n), QStringLiteral("##&##")); };
  auto giorno = [&](const char* n) { return ::Casella(page, QLatin1String(n), QStringLiteral("##-##-##")); };
  MaskEdBox2 = ora("MaskEdBox2");
  MaskEdBox19 = giorno("MaskEdBox19");
  Command12 = Pulsante(page, "Command12", QStringLiteral("<>"));
  riga("Ora e Data Vettore", "Label14", MaskEdBox2, MaskEdBox19, Command12);
  MaskEdBox17 = ora("MaskEdBox17");
  MaskEdBox3 = giorno("MaskEdBox3");
  Command13 = Pulsante(page, "Command13", QStringLiteral("<"));
  riga("", "Label15", MaskEdBox17, MaskEdBox3, Command13);
  MaskEdBox18 = ora("MaskEdBox18");
  MaskEdBox21 = giorno("MaskEdBox21");
  riga("Ora/Data Mitt./Dest.", "Label16", MaskEdBox18, MaskEdBox21);
  MaskEdBox47 = CasellaNumero(page, QStringLiteral("MaskEdBox47"), 15, QStringLiteral("#,###.#0"));
  MaskEdBox48 = CasellaNumero(page, QStringLiteral("MaskEdBox48"), 15, QStringLiteral("#,###.#0"));
  MaskEdBox65 = CasellaNumero(page, QStringLiteral("MaskEdBox65"), 3, QStringLiteral("###"));
  riga("Costo/Ora ... Trasferta ... Ore Min.Fat.", "Label20", MaskEdBox47, MaskEdBox48, MaskEdBox65);
  // riga creates the caption without returning it, so it is fetched by object name, and only after
  // that call. VisPrdPODT needs the pointer to hide the caption together with its three boxes.
  Label20 = findChild<QLabel*>(QStringLiteral("Label20"));
  Text4 = testo(page, "Text4");
  riga("Validità", "Label17", Text4);
  DBCombo5 = new DataCombo(page, QStringLiteral("DBCombo5"));
  DBCombo5->SetRowSource(DatCaus, QStringLiteral("DESC_CAUS"), QStringLiteral("CODICE_CAUS"));
  DBCombo5->setToolTip(QStringLiteral("Doppio-Click elimina la Causale ..."));
  riga("Causale di Magazzino", "Label18", DBCombo5);
  Text29 = testo(page, "Text29");
  Command20 = Pulsante(page, "Command20", QStringLiteral("..."));
  MaskEdBox62 = ::Casella(page, QStringLiteral("MaskEdBox62"));
  Command21 = Pulsante(page, "Command21", QStringLiteral("..."));
  riga("Vettore / Automezzo", "Label19", Text29, Command20);
  g->addWidget(MaskEdBox62, r, 1);
  g->addWidget(Command21, r++, 2);
  // These buttons stay closed until VisPrdPODT opens the ones that suit the document type and the
  // editing mode.
  for (QPushButton* b : {Command9, Command12, Command13, Command14, Command20, Command21}) b->setEnabled(false);
  // Runs after the last control is made, so each bound control is registered without a list to
  // maintain. vrf is left out because it holds the document type and not a field of the row.
  for (QWidget* w : findChildren<QWidget*>())
    if (dynamic_cast<BoundControl*>(w) && w != vrf) Campo(w);
  collega();
}

// Fetches entry 2 of group 47, the group that also fills Combo4, so that comparing it with the
// chosen means of transport works in the user's language. If there is no text it falls back on
// "Vettore".
QString frmPrdPODT::VoceVettore() {
  QString text, code;
  int n = 2;
  const QString t = ElabLingArt(47, text, code, n).trimmed();
  return t.isEmpty() ? QStringLiteral("Vettore") : t;
}

// The codes follow no formula (8 gives "888", 12 gives "1222", 4001 gives "4001"), so they have to
// be listed. The keys are the same eleven types for which the carrier fields are bound; another
// type yields an empty string.
QString frmPrdPODT::CodiceVettore() const {
  static const QHash<int, QString> codes{{5, "5555"},  {6, "6666"},   {7, "7777"},   {8, "888"},   {12, "1222"}, {13, "1333"},
                                         {50, "5000"}, {51, "5111"}, {602, "6022"}, {4000, "40000"}, {4001, "4001"}};
  return codes.value(Tipo());
}

// Combos are connected through activated and the check box through clicked, which Qt emits for
// user actions only. Filling the controls from the row, or calling SetValue on Check8 in Lascia,
// therefore does not run these handlers.
void frmPrdPODT::collega() {
  connect(Combo4, QOverload<int>::of(&QComboBox::activated), this, [this] {
    // Stored first, because Ddtt reads TRASPMEZZ from the row and not from the combo; in the other
    // order it would judge by the previous choice.
    RegistraCampo(DatMov(), Combo4);
    Ddtt();
  });
  connect(Combo3, QOverload<int>::of(&QComboBox::activated), this, [this] { RegistraCampo(DatMov(), Combo3); });
  connect(Check8, &QCheckBox::clicked, this, [this] {
    RegistraCampo(DatMov(), Check8);
    const bool automatic = Check8->Value() == 1;
    // Automatic packages close both boxes. Switching it off reopens only a box that has a column,
    // since an empty DataField marks one the document type does not use.
    MaskEdBox16->setEnabled(!automatic && !MaskEdBox16->DataField().isEmpty());
    MaskEdBox1->setEnabled(!automatic && !MaskEdBox1->DataField().isEmpty());
    Segna();
  });
  connect(DBCombo2, &DataCombo::Click, this, [this](int i) {
    ErrSection s(QStringLiteral("Sect. DBCombo2_Click()"));
    s.run([&] {
      // The list's own record must move to the clicked entry before its value is read. Without a
      // header, or if the move fails, nothing is written.
      if (!Testa() || !DBCombo2->MoveRowSourceTo(i)) return 0;
      Testa()->SetValue(QStringLiteral("ASPETMERC"), DatAspMe->Recordset()->Value(QStringLiteral("TIPO")));
      // The value is already in the row, so the flag is cleared; otherwise Lascia would take the
      // combo as still changed when the user leaves it.
      DBCombo2->SetDataChanged(false);
      Segna();
      return 0;
    });
  });
  connect(DBCombo5, &DataCombo::Click, this, [this](int i) {
    ErrSection s(QStringLiteral("Sect. DBCombo5_Click()"));
    s.run([&] {
      if (!Testa() || !DBCombo5->MoveRowSourceTo(i)) return 0;
      // The code comes from the list's current record, because the combo's text is only the
      // description.
      Testa()->SetValue(QStringLiteral("CODICE_CAUS"), DatCaus->Recordset()->Value(QStringLiteral("CODICE_CAUS")));
      DBCombo5->SetDataChanged(false);
      Segna();
      return 0;
    });
  });
  connect(DBCombo5, &DataCombo::DoubleClick, this, [this] {
    if (DBCombo5->Text().trimmed().isEmpty() || !Testa()) return;
    AzzeraCampo(QStringLiteral("CODICE_CAUS"), *Testa());
    Rileggi();
  });
  connect(Command9, &QPushButton::clicked, this, [this] {
    SeekCF(QStringLiteral("V"), CodiceVettore());
    Rileggi();
  });
  connect(Command20, &QPushButton::clicked, this, [this] {
    SeekCF(QStringLiteral("V"), QStringLiteral("50"));
    RegistraCampo(DatMov(), Text29);
  });
  connect(Command21, &QPushButton::clicked, this, [this] {
    QString title = QStringLiteral("Automezzi");
    SeekXXX(title, this);
    Rileggi();
  });
  connect(Command14, &QPushButton::clicked, this, [this] {
    if (!Testa()) return;
    QString purpose = QStringLiteral("Automezzi"), extra;
    SeekXXXRs(purpose, this, *Testa(), extra);
    Rileggi();
  });
  connect(Command12, &QPushButton::clicked, this, [this] {
    // When the carrier does the transport the current time goes to ORA1 and DATA1; for sender or
    // recipient it goes to ORA3 and DATA3.
    SettaDataOra(Combo4->currentText().trimmed() == VoceVettore() ? QStringLiteral("1") : QStringLiteral("3"));
  });
  connect(Command13, &QPushButton::clicked, this, [this] {
    // Ddtt closes the box but not this button, so the box's state is what keeps ORA2 and DATA2
    // from being filled when no carrier applies.
    if (MaskEdBox17->isEnabled()) SettaDataOra(QStringLiteral("2"));
  });
}

// Opens or closes the carrier fields by document type and stored means of transport, and empties
// carrier data that no longer fits. It enables only what is bound, so it must run after VisPrdPODT
// has set the bindings.
void frmPrdPODT::Ddtt() {
  ErrSection s(QStringLiteral("Sect. Ddtt()"));
  s.run([&] {
    db::Recordset* h = Testa();
    const int k = Tipo();
    bool applies = false;
    if (h && tra(k, {5, 6, 7, 8, 12, 13, 50, 51, 602, 4000, 4001})) {
      // A row without the column counts as blank, and blank means the carrier still applies: the
      // fields close only once another means has been chosen.
      const QString means = h->HasField(QStringLiteral("TRASPMEZZ")) ? Testo(h->Value(QStringLiteral("TRASPMEZZ"))).trimmed() : QString();
      applies = means.isEmpty() || means.compare(VoceVettore(), Qt::CaseInsensitive) == 0;
      // Clearing depends on VETTORE1 holding something, so a second run finds it empty and does
      // not write again.
      if (!applies && h->HasField(QStringLiteral("VETTORE1")) && !Vuoto(h->Value(QStringLiteral("VETTORE1")))) {
        for (const char* f : {"VETTORE1", "VETTORE2", "VETTORE3"}) h->SetValue(QLatin1String(f), QString());
        // Only the two carrier time pairs are emptied. ORA3 and DATA3 belong to sender or
        // recipient and stay valid without a carrier.
        if (tra(k, {8, 12, 13}))
          for (const char* f : {"ORA1", "DATA1", "ORA2", "DATA2"}) h->SetValue(QLatin1String(f), QString());
        Rileggi();
      }
    }
    // The test for Command9 must come first: it is a plain button, so the cast to BoundControl
    // would give null and be dereferenced.
    for (QWidget* w : QList<QWidget*>{Text17, Text18, Text2, Command9})
      w->setEnabled(applies && (w == Command9 || !dynamic_cast<BoundControl*>(w)->DataField().isEmpty()));
    // Types 8, 12 and 13 alone have these times. For type 5 the carrier names may open while these
    // four boxes stay closed.
    for (MaskEdBox* m : {MaskEdBox2, MaskEdBox19, MaskEdBox17, MaskEdBox3})
      m->setEnabled(applies && tra(k, {8, 12, 13}) && !m->DataField().isEmpty());
    return 0;
  });
}

// The suffix picks the pair of columns: "1" writes DATA1 and ORA1, "2" DATA2 and ORA2, "3" DATA3
// and ORA3. Without a header it does nothing.
void frmPrdPODT::SettaDataOra(const QString& suffisso) {
  db::Recordset* h = Testa();
  if (!h) return;
  // today as the session has it (the context's), the time the clock's
  const QDateTime now(ContestoDaGlobali().Oggi, QTime::currentTime());
  // The format is read as three two-letter pieces without separators, in the user's order. With
  // "mmddyy" the fifth of March gives "03-05-" and then the two-digit year. A piece that starts
  // with neither d nor m is taken as the year.
  const QString fmt = (FmtData.isEmpty() ? QStringLiteral("ddmmyy") : FmtData).toLower();
  auto parte = [&](const QString& p) {
    if (p.startsWith(QLatin1Char('d'))) return now.date().toString(QStringLiteral("dd"));
    if (p.startsWith(QLatin1Char('m'))) return now.date().toString(QStringLiteral("MM"));
    return now.date().toString(QStringLiteral("yy"));
  };
  h->SetValue(QStringLiteral("DATA") + suffisso,
              parte(fmt.left(2)) + QLatin1Char('-') + parte(fmt.mid(2, 2)) + QLatin1Char('-') + parte(fmt.right(2)));
  h->SetValue(QStringLiteral("ORA") + suffisso, now.time().toString(QStringLiteral("hh.mm")));
  Rileggi();
  Segna();
  QApplication::processEvents();
}

// Writes a typed date with its dashes: the digits 050324 become "05-03-24", in the order typed.
// Anything other than six characters leaves both the row and the changed flag as they were.
void frmPrdPODT::data(MaskEdBox* box, const char* field) {
  const QString d = box->ClipText().trimmed();
  if (d.size() != 6 || !Testa()) return;
  Testa()->SetValue(QLatin1String(field), d.left(2) + QLatin1Char('-') + d.mid(2, 2) + QLatin1Char('-') + d.right(2));
  box->SetDataChanged(false);
}

// Checks a field as the user leaves it and stores it in the header. The return values inside the
// section only end the section; the verdict travels in ok, and false puts the focus back on the
// field.
bool frmPrdPODT::Lascia(QWidget* field) {
  bool ok = true;
  ErrSection s(QStringLiteral("Sect. Validate()"));
  s.run([&] {
    db::Recordset* h = Testa();
    auto* m = qobject_cast<MaskEdBox*>(field);
    // Controls other than masked boxes have no check here and are simply stored.
    if (!h || !m) {
      if (dynamic_cast<BoundControl*>(field) && dynamic_cast<BoundControl*>(field)->DataChanged()) Segna();
      RegistraCampo(DatMov(), field);
      return 0;
    }
    const bool automatic = Check8->Value() == 1;
    if (m == MaskEdBox16 || m == MaskEdBox1) {
      if (automatic && m->DataChanged()) {
        // Packages typed by hand are no longer computed.
        Check8->SetValue(0);
        // The row's flag is changed as well, otherwise it would still say automatic while the
        // control shows it switched off.
        if (!Check8->DataField().isEmpty()) h->SetValue(Check8->DataField(), 0);
        Check8->SetDataChanged(false);
      }
      // Check8 is read again instead of using automatic, because the lines above may just have
      // switched it off. A package count typed by hand then skips the number check.
      if (m == MaskEdBox16 && Check8->Value() == 1 && VrfNum(*m, h->Value(m->DataField())) != 0) {
        ok = false;
        return 0;
      }
    } else if (m == MaskEdBox20 || m == MaskEdBox27) {
      // Weight and tare must be numbers only while the automatic calculation is on; with it off,
      // free text is accepted.
      if (automatic && m->DataChanged() && VrfNum(*m, h->Value(m->DataField())) != 0) {
        ok = false;
        return 0;
      }
    } else if (m == MaskEdBox47 || m == MaskEdBox48 || m == MaskEdBox65) {
      if (m->DataChanged() && VrfNum(*m, h->Value(m->DataField())) != 0) {
        ok = false;
        return 0;
      }
    } else if (m == MaskEdBox19 || m == MaskEdBox3 || m == MaskEdBox21) {
      // An emptied date needs no check and falls through to the general storing at the end. A
      // filled one is written by data() and returns early.
      if (!m->ClipText().trimmed().isEmpty()) {
        if (m->DataChanged() && !VrfData(*m, true, AnnoSfx.right(2).toInt(), 0)) {
          ok = false;
          return 0;
        }
        // The flag has to be tested before data(), which clears it after writing; the other way
        // round the edit would go unmarked.
        if (m->DataChanged()) Segna();
        data(m, m == MaskEdBox19 ? "DATA1" : (m == MaskEdBox3 ? "DATA2" : "DATA3"));
        return 0;
      }
    } else if (m == MaskEdBox2 || m == MaskEdBox17 || m == MaskEdBox18) {
      // Times are kept as "hh.mm".
      const QString t = m->ClipText().trimmed();
      if (m->DataChanged()) {
        // Four digits such as 0930 become "09.30". Any other length, an emptied box included,
        // stores an empty string, so a partial time is never kept.
        h->SetValue(m->DataField(), t.size() == 4 ? t.left(2) + QLatin1Char('.') + t.right(2) : QString());
        m->SetDataChanged(false);
        Segna();
      }
      return 0;
    }
    // Reached by numeric boxes that passed, by emptied dates and by MaskEdBox62, which has no
    // branch of its own.
    if (m->DataChanged()) Segna();
    RegistraCampo(DatMov(), m);
    return 0;
  });
  if (!ok) field->setFocus();
  return ok;
}

// Only printing is handled here; the other tool, Uscita, goes to the base class.
void frmPrdPODT::ToolClick(Tool* tool) {
  if (tool->Name() == QLatin1String("Stampa")) {
    StampaFinestra(3);
    return;
  }
  SatelliteDocumento::ToolClick(tool);
}

bool frmPrdPODT::eventFilter(QObject* o, QEvent* e) { return SatelliteDocumento::eventFilter(o, e); }

// Prepares the window in a fixed order: bind the columns, drop those the row lacks, open the
// lists, attach the row, translate, then show. Each early return leaves only the section, so the
// clean-up after it runs in every case, even when the window was never shown.
void VisPrdPODT(frmPrdPODT* frm, int tipo, DataControl* testa, bool modificabile) {
  // Becomes null by itself if the window is deleted while the section runs, whereas frm would be
  // left dangling. The checks further down go by this pointer.
  QPointer<frmPrdPODT> form = frm;
  ErrSection s(QStringLiteral("Sect. VisPrdPODT()"));
  s.run([&] {
    SetMousePointer(vbHourglass);
    const auto rs = testa ? testa->Recordset() : nullptr;
    if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof()) {
      MsgBox(DizionMsg(5), vbInformation, kMorvo);
      return 0;
    }
    const bool ed = modificabile;
    CollForm.Add(frm, QStringLiteral("Duecento"));
    frm->Tag = QStringLiteral("Dati Trasporto");
    frm->setWindowTitle(DizionMsg(1431));
    frm->vrf->setText(QString::number(tipo));
    frm->Combo3->setEnabled(ed);
    frm->Combo4->setEnabled(ed);
    DataControl* dm = frm->DatMov();
    const bool master = tipo == 50 || tipo == 51;
    // A control whose type does not apply gets an empty DataField, which Ddtt and the Check8
    // handler later read as "not used". Being enabled needs both an applicable column and an
    // editable document.
    const auto lega = [&](BoundControl* c, const char* f, bool when) {
      c->SetDataSource(dm, when ? QLatin1String(f) : QString());
      dynamic_cast<QWidget*>(c)->setEnabled(when && ed);
    };
    lega(frm->Text9, "SPEDIZIONE", true);
    lega(frm->Combo3, "PORTO", true);
    lega(frm->Text14, "RESA", true);
    lega(frm->Text10, "GARANZIA", true);
    lega(frm->Combo4, "TRASPMEZZ", true);
    lega(frm->Check8, "COLLPES1", !master);
    lega(frm->MaskEdBox16, "NUMCOLLI", !master);
    lega(frm->MaskEdBox20, "PESO", !master);
    lega(frm->MaskEdBox27, "TARA", !master);
    lega(frm->MaskEdBox1, "COLLPES", !master);
    lega(frm->Text7, "TEMPICONS", !master);
    // This list names the types without vehicle fields, while the ones below name the types that
    // have them. A new type therefore gets the vehicle by default but no carrier, times or costs.
    const bool vehicle = !tra(tipo, {0, 50, 51, 3000, 3001});
    lega(frm->Text1, "MEZZOTRASP", vehicle);
    lega(frm->Text5, "AUTISTA", vehicle);
    frm->Command14->setEnabled(ed && vehicle);
    // The same eleven types appear in Ddtt and in CodiceVettore, so a type added here must be
    // added there too.
    const bool carrier = tra(tipo, {5, 6, 7, 8, 12, 13, 50, 51, 602, 4000, 4001});
    lega(frm->Text17, "VETTORE1", carrier);
    lega(frm->Text18, "VETTORE2", carrier);
    lega(frm->Text2, "VETTORE3", carrier);
    frm->Command9->setEnabled(ed && carrier);
    const bool note = tra(tipo, {8, 12, 13});
    lega(frm->DBCombo2, "ASPETMERC", note);
    lega(frm->Text3, "LUOGOCAR", note);
    lega(frm->Text6, "LUOGOSCAR", note);
    lega(frm->MaskEdBox2, "ORA1", note);
    lega(frm->MaskEdBox19, "DATA1", note);
    lega(frm->MaskEdBox17, "ORA2", note);
    lega(frm->MaskEdBox3, "DATA2", note);
    lega(frm->MaskEdBox18, "ORA3", note);
    lega(frm->MaskEdBox21, "DATA3", note);
    const bool costs = tra(tipo, {5, 6, 7, 50, 51, 602, 4000});
    lega(frm->MaskEdBox47, "COSTOORA", costs);
    lega(frm->MaskEdBox48, "COSTOTRASF", costs);
    lega(frm->MaskEdBox65, "OREMINFATT", costs);
    // Narrower than the costs: types 50 and 51 have hourly costs but no validity.
    lega(frm->Text4, "VALIDITA", tra(tipo, {5, 6, 7, 602, 4000}));
    frm->Command12->setEnabled(ed && note);
    frm->Command13->setEnabled(ed && note);
    if (!note) {
      frm->MaskEdBox18->setEnabled(false);
      frm->MaskEdBox21->setEnabled(false);
    }
    lega(frm->DBCombo5, "CODICE_CAUS", master);
    lega(frm->Text29, "CODVETT", master);
    // The same column as Text1, without conflict: this box is bound for types 50 and 51 only, and
    // those are excluded from vehicle.
    lega(frm->MaskEdBox62, "MEZZOTRASP", master);
    frm->Command20->setEnabled(ed && master);
    frm->Command21->setEnabled(ed && master);
    // Hides the cost caption and boxes but leaves their bindings in place.
    if (NoPrezVen)
      for (QWidget* w : QList<QWidget*>{frm->Label20, frm->MaskEdBox47, frm->MaskEdBox48, frm->MaskEdBox65}) w->hide();
    // A binding to a column the row does not have shows nothing and takes nothing.
    for (QWidget* w : frm->findChildren<QWidget*>()) {
      // Has to follow the bindings and precede SetRecordset, so that no control meets the row with
      // a column it does not have.
      auto* bc = dynamic_cast<BoundControl*>(w);
      if (bc && bc->DataSource() == dm && !bc->DataField().isEmpty() && !rs->HasField(bc->DataField())) {
        bc->SetDataSource(dm, QString());
        w->setEnabled(false);
      }
    }
    {
      CondizioneSql q = CausaliMagazzinoSatellite(tipo);
      QString path = Catalogo::Varie().percorso();
      std::shared_ptr<db::Connection> cn;
      std::shared_ptr<db::Recordset> list;
      // If a list cannot be opened the section ends here and the window is not shown.
      if (ApriDBAdo(frm, frm->DatCaus, path, q.sql, cn, list, q.params) != 0) return 0;
      // The list of goods aspects is opened only for types 8, 12 and 13, where DBCombo2 is bound.
      if (note) {
        q = AspettiMerceSatellite();
        std::shared_ptr<db::Recordset> aspects;
        if (ApriDBAdo(frm, frm->DatAspMe, path, q.sql, cn, aspects, q.params) != 0) return 0;
      }
    }
    if (!form) return 0;
    dm->SetRecordset(rs);
    // Read after the row is attached, because only then does Check8 carry the document's own
    // value.
    if (frm->Check8->Value() == 1) {
      frm->MaskEdBox16->setEnabled(false);
      frm->MaskEdBox1->setEnabled(false);
    }
    QApplication::processEvents();
    frm->Traduci();
    DizionCmbBx(46, 1, frm->Combo3, false);
    DizionCmbBx(47, 1, frm->Combo4, false);
    // Comes after the two combos received their translated entries, so the row's values are shown
    // against the final lists. Ddtt follows last, as it may close fields that the bindings opened.
    frm->Rileggi();
    frm->Ddtt();
    frm->Figure({"Stampa,Print", "Uscita,Exit"});
    frm->MostraModale();
    return 0;
  });
  // The entry is removed only if it still points to this window, so another one registered under
  // the same key is left alone.
  if (form && CollForm.Find(QStringLiteral("Duecento")) == form.data()) CollForm.Remove(QStringLiteral("Duecento"));
  ChiudiSatellite(form, nullptr);
}
