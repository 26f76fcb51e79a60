// The behaviour of the order schedule: the list from its filters, the modes, the
// heading sorts, the toggles, the print and the window's life.
#include "warehouse/windows/frmScadOrd/frmScadOrd.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdTesti.h"
#include "core/windows/CollForm.h"
#include "documents/engine/MdSegniRighe.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekAA.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "parties/windows/frmClientiAS.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "printing/windows/MdStampRpt.h"
#include "warehouse/windows/GestSelettori.h"
#include "warehouse/windows/frmScadOrd/frmScadOrd1.h"

using namespace morvo;

namespace {

// Keeps one list of order rows, DatSO, in step with a filter panel, a mode and a side (OCOF). A
// change in the panel merely checks the Applica tool as a reminder; Applica then gathers the panel
// through Filtri, has QueryScadOrd build the statement and reloads the list. Search boxes, heading
// clicks and F2 go to Applica directly. ModdXXX switches the mode by the tool tags that Form_Load
// writes, so Form_Load must run first. The window holds a key in CollForm until unload gives it
// back.
QColor coloreModo(ModoScad m) {
  switch (m) {
    case ModoScad::Commessa: return QColor(255, 224, 192);
    case ModoScad::DdtScarico: return QColor(255, 255, 192);
    default: return QColor(230, 237, 255);
  }
}

// Text that is empty, not a whole number or too large for a long gives 0, the same as a typed 0: "
// 42 " gives 42, "12a" gives 0.
long numero(const QString& s) {
  bool ok = false;
  const long n = s.trimmed().toLong(&ok);
  return ok ? n : 0;
}

// Whether the list stands on a row, without waiting for the rows still to come.
bool suRiga(const std::shared_ptr<db::Recordset>& rs) { return rs && !rs->Eof() && !rs->Bof() && rs->AbsolutePosition() >= 1; }

// ClipText leaves out the mask's separators, so a box with nothing typed is recognised as empty
// and gives a null date.
QDate dataDi(const MaskEdBox* b) {
  if (b->ClipText().trimmed().isEmpty()) return QDate();
  return LeggiDataTesto(b->Text(), FmtData);
}

}  // namespace

frmScadOrd::~frmScadOrd() { unload(); }

// Null when neither bar has the name. ModdXXX and Form_Load use the result untested, so the names
// they ask for must stay in one of the bars.
Tool* frmScadOrd::Strumento(const QString& name) const {
  Tool* t = ActiveBar31->FindTool(QStringLiteral("Principale"), name);
  return t ? t : ActiveBarPP->FindTool(QStringLiteral("Principale"), name);
}

// The controls must exist before this runs. Qt sends activated, clicked and textEdited for the
// user's actions and not for values set by code, so code that fills a box calls segnaApplica
// itself.
void frmScadOrd::wire() {
  connect(ActiveBar31, &ActiveBar::ToolClick, this, [this](Tool* t) { eseguiStrumento(t); });
  // every change of the panel reminds that the list no longer matches it
  for (QComboBox* c : {Combo1, Combo5, Combo2})
    connect(c, QOverload<int>::of(&QComboBox::activated), this, [this] { segnaApplica(); });
  for (DataCombo* c : {DBCombo2, DBCombo5}) connect(c, &DataCombo::Click, this, [this] { segnaApplica(); });
  connect(DBCombo1, &DataCombo::Click, this, [this](int i) { DBCombo1->MoveRowSourceTo(i); });
  connect(Check1, &QCheckBox::clicked, this, [this] { segnaApplica(); });
  for (QLineEdit* b : std::initializer_list<QLineEdit*>{MaskEdBox3, MaskEdBox4, MaskEdBox5, Text1, Text2, Text5})
    connect(b, &QLineEdit::textEdited, this, [this] { segnaApplica(); });
  connect(MaskEdBox1, &QLineEdit::editingFinished, this, [this] {
    if (MaskEdBox1->ClipText().trimmed().isEmpty()) return;
    // A valid start date is copied to the end date: typing 15-03-24 first asks for that single
    // day, and the end can then be moved.
    if (VrfData(*MaskEdBox1, false, 1, 0)) MaskEdBox2->SetText(MaskEdBox1->Text());
    segnaApplica();
  });
  connect(MaskEdBox2, &QLineEdit::editingFinished, this, [this] {
    if (MaskEdBox2->ClipText().trimmed().isEmpty()) return;
    VrfData(*MaskEdBox2, false, 1, 0);
    segnaApplica();
  });
  // With CnfRicTab off, each keystroke runs the query; with it on, the query waits until the box
  // is left or Enter is pressed. Emptying a box runs it at once either way, so the second handler
  // passes over empty text.
  for (MaskEdBox* b : {MaskEdBox22, MaskEdBox20, MaskEdBox6, MaskEdBox12, MaskEdBox21}) {
    connect(b, &QLineEdit::textEdited, this, [this, b](const QString& t) {
      if (!CnfRicTab || t.trimmed().isEmpty()) cercaDa(b);
    });
    connect(b, &QLineEdit::editingFinished, this, [this, b] {
      if (CnfRicTab && !b->text().trimmed().isEmpty()) cercaDa(b);
    });
  }
  connect(Command1, &QPushButton::clicked, this, [this] { SceltaParte(); });
  connect(Command2, &QPushButton::clicked, this, [this] { SceltaArticolo(); });
  connect(Command3, &QPushButton::clicked, this, [this] { SceltaFornitore(); });
  connect(GridSO->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
    // quantities and units do not sort
    if (ColonnaOrdinabileScad(col)) Applica(col);
  });
  connect(DatSO, &DataControl::MoveComplete, this, [this](int reason) {
    AdoNumRec(DatSO, reason);
    mostraMossa();
  });
  connect(DatSO, &DataControl::RecordsetChanged, this, [this] { mostraMossa(); });
  preparaGriglia();
  // a double click on a column that takes no typing opens the row's detail
  connect(GridSO, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.isValid() && i.column() < GridSO->Columns().size() && GridSO->Column(i.column()).Locked) Dettaglio();
  });
  LabelORD->installEventFilter(this);
  LabelORD->setCursor(Qt::PointingHandCursor);
}

// Finds the clicked tool by name in the table and runs its action. Entries of ActiveBarPP and
// entries without an action are passed over.
void frmScadOrd::eseguiStrumento(Tool* tool) {
  if (!tool) return;
  // a pending edit of the list row is saved before any tool runs
  if (GridSO->DataChanged()) GridSO->CommitEdit();
  for (const StrumentoScad& s : Strumenti())
    if (QLatin1String(s.barra) == QLatin1String("ActiveBar31") && tool->Name() == QString::fromUtf8(s.nome) && s.azione) {
      s.azione(*this);
      return;
    }
}

void frmScadOrd::segnaApplica() {
  if (Tool* t = Strumento(QStringLiteral("Applica"))) t->SetChecked(true);
}

void frmScadOrd::cercaDa(MaskEdBox* box) {
  (void)box;
  Applica(-1);
}

void frmScadOrd::mostraMossa() {
  const auto& rs = DatSO->Recordset();
  if (suRiga(rs) && rs->HasField(QStringLiteral("NOMIN_CF")))
    LabelCF->setText(rs->Value(QStringLiteral("NOMIN_CF")).toString().trimmed());
  else
    LabelCF->clear();
}

// Changes nothing in the window. A combo without a choice gives empty text. The current list row
// is read too, so this must run while the old list is still in place.
FiltriScad frmScadOrd::Filtri(int colonna) const {
  FiltriScad f;
  f.ocof = OCOF;
  f.modo = modo_;
  f.ordiniEvasi = Combo1->currentIndex() == 1;
  f.cnc = Combo5->currentIndex() >= 0 ? Combo5->currentText() : QString();
  if (OCOF == 0) f.statoLav = DBCombo2->currentIndex() >= 0 ? DBCombo2->currentText() : QString();
  // The entries must follow StatoRigheScad counted from 1: the first, index 0, becomes value 1,
  // and no choice becomes Nessuno.
  f.statoRighe = Combo2->currentIndex() >= 0 ? StatoRigheScad(Combo2->currentIndex() + 1) : StatoRigheScad::Nessuno;
  f.soloArticoli = Check1->isChecked();
  f.gruppo = DBCombo5->currentIndex() >= 0 ? DBCombo5->currentText() : QString();
  f.codicePadre = MaskEdBox3->text().toUpper();
  f.codice = Text1->text();
  f.variante = MaskEdBox5->text();
  f.variante1 = MaskEdBox4->text();
  f.parte = numero(Text5->text());
  f.altreSedi = Check3->isChecked();
  f.nomeSede = Text5->toolTip();
  // without "All" the list keeps to the party of the selected row
  const auto& rs = DatSO->Recordset();
  const Tool* all = Strumento(QStringLiteral("All"));
  if (all && !all->Checked() && suRiga(rs) && rs->HasField(QStringLiteral("CODICE_CF")))
    f.parteRiga = long(rs->Value(QStringLiteral("CODICE_CF")).toLongLong());
  f.fornitore = numero(Text2->text());
  f.dal = dataDi(MaskEdBox1);
  f.al = dataDi(MaskEdBox2);
  f.cercaCodice = MaskEdBox22->text();
  f.cercaDescrizione = MaskEdBox20->text();
  f.cercaRiferimento = MaskEdBox6->text();
  f.cercaNumero = MaskEdBox12->text();
  f.cercaNumeroDoc = numero(MaskEdBox21->text());
  f.colonna = colonna;
  return f;
}

// The sort column lasts for one run: a heading click passes its column, while F2 and the search
// boxes pass -1 and so return to the list's own order.
void frmScadOrd::Applica(int colonna) {
  ErrSection s(QStringLiteral("Sect. Applica()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    QString ordine, campo;
    // Filtri is evaluated before the record source changes, because it may take the party from the
    // row selected in the old list.
    const CondizioneSql q = QueryScadOrd(ContestoDaGlobali(), Filtri(colonna), &ordine, &campo);
    campoOrd_ = campo;
    DatSO->SetRecordSource(q.sql, q.params);
    DatSO->Refresh();
    // Reached once Refresh has returned; if the query throws, the check stays and still marks the
    // list as out of date.
    if (Tool* t = Strumento(QStringLiteral("Applica"))) t->SetChecked(false);
    // The order in the user's words (the heading sorted by, or the list's own order);
    // the statement is kept for the copy a click on the label makes, never shown.
    const bool perColonna = colonna >= 0 && colonna < GridSO->Columns().size() && !ordine.startsWith(QLatin1String("DEPOSITO,"));
    // An order beginning with "DEPOSITO," counts as the list's own even after a heading click, and
    // the label then shows message 9078 instead of the caption.
    LabelORD->setText(DizionMsg(9077).arg(perColonna ? GridSO->Column(colonna).Caption : DizionMsg(9078)));
    LabelORD->setToolTip(LabelORD->text());
    // The values bound through q.params are not part of this text.
    LabelORD->setProperty("istruzione", q.sql);
    mostraMossa();
    return 0;
  });
}

// Values set from code raise none of Qt's user signals, so this starts no search, and the list
// keeps its rows until Applica runs.
void frmScadOrd::DefaultFiltri() {
  for (QComboBox* c : {Combo1, Combo5, Combo2}) c->setCurrentIndex(-1);
  for (DataCombo* c : {DBCombo2, DBCombo5}) c->setCurrentIndex(-1);
  for (QLineEdit* b : std::initializer_list<QLineEdit*>{MaskEdBox3, MaskEdBox4, MaskEdBox5, Text1, Text2, Text5, MaskEdBox20,
                                                        MaskEdBox6, MaskEdBox12, MaskEdBox21})
    b->clear();
  Text5->setToolTip(QString());
  Check1->setChecked(false);
  if (OCOF == 0) posizionaCausa(5);
}

// Moves the combo and its source record together; when the code is not listed, both stay where
// they are.
void frmScadOrd::posizionaCausa(int causa) {
  for (int i = 0; i < DBCombo1->count(); ++i)
    if (DBCombo1->ItemValue(i).toInt() == causa) {
      DBCombo1->setCurrentIndex(i);
      DBCombo1->MoveRowSourceTo(i);
      return;
    }
}

// The mode is the number in the tool's Tag: "3" on ModDDTS gives DdtScarico.
void frmScadOrd::ModdXXX(Tool* tool) {
  if (!tool) return;
  ErrSection s(QStringLiteral("Sect. ModdXXX()"));
  s.run([&] {
    const ModoScad nuovo = ModoScad(tool->Tag.toInt());
    // a click on the mode already chosen changes nothing
    if (nuovo == modo_) {
      // The click may have taken the check off, so it is put back and the current mode stays
      // marked.
      tool->SetChecked(true);
      return 0;
    }
    for (const char* n : {"ModDDT", "ModCOM", "ModDDTS"})
      if (Tool* t = Strumento(QString::fromLatin1(n))) t->SetChecked(t == tool);
    modo_ = nuovo;
    Tool* all = Strumento(QStringLiteral("All"));
    // All belongs to mode Ddt. With it off, Filtri narrows the next query to the party of the
    // selected row.
    if (modo_ != ModoScad::Ddt) all->SetChecked(false);
    all->SetEnabled(modo_ == ModoScad::Ddt);
    Strumento(QStringLiteral("Blocca"))->SetEnabled(modo_ != ModoScad::Ddt);
    if (modo_ == ModoScad::Ddt) Strumento(QStringLiteral("Blocca"))->SetChecked(false);
    // A supplier number left over from DdtScarico would still go through Filtri into the query of
    // the other modes.
    if (modo_ != ModoScad::DdtScarico) Text2->clear();
    Check888->setEnabled(modo_ == ModoScad::Commessa);
    Strumento(QStringLiteral("Import"))->SetEnabled(modo_ != ModoScad::Commessa);
    // the cause of the documents: a customer unload, in mode 3 a supplier unload
    const int causa = modo_ == ModoScad::DdtScarico ? 26 : 5;
    const QString soggetto = modo_ == ModoScad::DdtScarico ? QStringLiteral("F") : QStringLiteral("C");
    const auto& rc = DatCaus->Recordset();
    const bool giusta = suRiga(rc) && rc->Value(QStringLiteral("CODICE_CAUS")).toInt() == causa;
    // Causes are reloaded when the current one is not the mode's. Ddt and Commessa share 5, so
    // moving between them leaves a list standing on 5 alone; DdtScarico needs 26 and loads the
    // supplier causes.
    if (!giusta) {
      const CondizioneSql c = CausaliScad(QStringLiteral("S"), soggetto);
      DatCaus->SetRecordSource(c.sql, c.params);
      DatCaus->Refresh();
      posizionaCausa(causa);
    }
    // Columns are addressed by position here and below (6, 7, 8, 21), so a change in the grid's
    // column order must be carried over. ReBind comes after the field has been changed.
    GridColumn& c6 = GridSO->Column(6);
    c6.DataField = CampoQtaScad(modo_);
    c6.Caption = DizionMsg(modo_ == ModoScad::Ddt ? 1557 : modo_ == ModoScad::Commessa ? 1558 : 1589);
    GridSO->Column(7).Visible = modo_ == ModoScad::DdtScarico;
    GridSO->Column(8).Visible = modo_ == ModoScad::DdtScarico;
    if (modo_ == ModoScad::DdtScarico) {
      GridSO->Column(7).Caption = DizionMsg(1593);
      GridSO->Column(8).Caption = DizionMsg(1590);
    }
    GridSO->Column(21).Visible = modo_ != ModoScad::Commessa;
    GridSO->ReBind();
    QPalette p = GridSO->palette();
    p.setColor(QPalette::Base, coloreModo(modo_));
    GridSO->setPalette(p);
    // This reruns the stored statement; one built with the new mode comes with the next Applica.
    if (!DatSO->RecordSource().isEmpty()) DatSO->Refresh();
    return 0;
  });
}

// With All on, the party is picked freely and its button and the cause combo open up; with it off,
// the party comes from the selected row. The typed party is dropped both ways, so it does not
// carry over.
void frmScadOrd::All_Click() {
  Tool* all = Strumento(QStringLiteral("All"));
  Tool* blocca = Strumento(QStringLiteral("Blocca"));
  if (all->Checked()) {
    blocca->SetChecked(false);
    blocca->SetEnabled(false);
  } else if (modo_ == ModoScad::Ddt) {
    blocca->SetEnabled(true);
  }
  Command1->setEnabled(all->Checked());
  DBCombo1->setEnabled(all->Checked());
  Text5->clear();
  Text5->setToolTip(QString());
  segnaApplica();
}

void frmScadOrd::Blocca_Click() { segnaApplica(); }

// Two pickers fill the same box: with Check3 on, a site of the current row's party, otherwise a
// customer or supplier according to the side.
void frmScadOrd::SceltaParte() {
  testoPrima5_ = Text5->text();
  if (Check3->isChecked()) {
    const auto& rs = DatSO->Recordset();
    const long parte = suRiga(rs) ? long(rs->Value(QStringLiteral("CODICE_CF")).toLongLong()) : 0;
    if (parte == 0) {
      MsgBox(DizionMsg(193), vbInformation);
      return;
    }
    QString risposta = QStringLiteral("A");
    SeekSEDI(new frmClientiAS, risposta, parte, false, nullptr);
    // The answer joins code and name with a plus sign: "12+Nord" puts 12 in the box and Nord in
    // its tooltip, which Filtri passes on as nomeSede.
    if (risposta.contains(QLatin1Char('+'))) {
      Text5->setText(risposta.left(risposta.indexOf(QLatin1Char('+'))).trimmed());
      Text5->setToolTip(risposta.mid(risposta.indexOf(QLatin1Char('+')) + 1).trimmed());
    }
  } else {
    SeekCF(OCOF == 1 ? QStringLiteral("F") : QStringLiteral("C"), OCOF == 1 ? QStringLiteral("3600") : QStringLiteral("3500"));
  }
  // a second pick of the same party clears the filter
  if (Text5->text() == testoPrima5_) {
    Text5->clear();
    Text5->setToolTip(QString());
  }
  segnaApplica();
}

void frmScadOrd::SceltaFornitore() {
  testoPrima2_ = Text2->text();
  SeekCF(QStringLiteral("F"), QStringLiteral("3500"));
  if (Text2->text() == testoPrima2_) Text2->clear();
  segnaApplica();
}

void frmScadOrd::SceltaArticolo() {
  SeekAA(this, QStringLiteral("3500"), QString(), QString());
  segnaApplica();
}

// Prints the recordset already in the list, so filters changed but not yet applied do not affect
// the printout.
void frmScadOrd::StampaScad() {
  auto* d = new frmSqlXX(this);
  ErrSection s(QStringLiteral("Sect. StampaScad()"));
  s.run([&] {
    d->Tag = QStringLiteral("Stampe Scadenzario Ordini");
    d->setWindowTitle(DizionMsg(1290));
    d->Opzione(1, QStringLiteral("Stampa Videata"));
    d->Opzione(2, QStringLiteral("Packing-List (Videata)"));
    d->Opzione(3, QString(), false);
    d->Opzione(4, QString(), false);
    d->Opt1()->setChecked(true);
    d->vrf->setText(QStringLiteral("3005"));
    d->Label1->setText(QStringLiteral("....."));
    // The tag is copied before the dialog opens and compared afterwards; a different one ends the
    // print. The dialog must therefore outlive ShowModal, and it is deleted after the section,
    // early returns included.
    const QString tag = d->Tag;
    ShowModal(d);
    activateWindow();
    if (d->Tag != tag) return 0;
    const auto& rs = DatSO->Recordset();
    if (!rs || rs->RecordCount() == 0) {
      MsgBox(DizionMsg(5), vbInformation);
      return 0;
    }
    PointerGuard hourglass(PointerGuard::Hourglass);
    SvuotaRichiesta();
    const bool packing = d->Scelta() == 2;
    // The company name becomes a quoted literal in a report formula, so apostrophes are doubled:
    // L'Arte is passed as 'L''Arte'. A single one would end the literal early.
    if (packing) StmpFrm[0] = QStringLiteral("Azienda+'") + QString(NomDitta).trimmed().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    int mode = 99;
    QString none;
    StampRpt(0, mode, 0, PathStampe + (packing ? QStringLiteral("ScadOrd1.rpt") : QStringLiteral("ScadOrd.rpt")), FonteStampa::Da(DatSO->Recordset()),
             StmpTab, StmpFrm, none, StmpOrd, StmpPar);
    return 0;
  });
  d->deleteLater();
}

// Sets up mode Ddt by hand: modo_ already starts as Ddt, and ModdXXX returns early when asked for
// the current mode.
int frmScadOrd::Form_Load() {
  ErrSection s(QStringLiteral("Sect. Form_Load()"));
  return s.run([&] {
    for (const StrumentoScad& t : Strumenti()) {
      if (!*t.immagine) continue;
      QStringList l{QString::fromUtf8(t.nome) + QLatin1Char(',') + QString::fromLatin1(t.immagine)};
      int set = 0;
      ActBarIco(*ActiveBar31, QString(), l, set);
    }
    const struct {
      QPushButton* b;
      const char* picture;
    } pulsanti[] = {{Command2, "Articles,Articles"}, {Command1, "Customer,Customer"}, {Command3, "Supplier,Supplier"}};
    for (const auto& p : pulsanti) {
      QStringList l{QString::fromLatin1(p.picture)};
      int set = 2;
      ActBarIco(p.b, l, set);
    }
    // ModdXXX casts these tags to ModoScad, so they must match the values of the enum.
    Strumento(QStringLiteral("ModDDT"))->Tag = QStringLiteral("1");
    Strumento(QStringLiteral("ModCOM"))->Tag = QStringLiteral("2");
    Strumento(QStringLiteral("ModDDTS"))->Tag = QStringLiteral("3");
    Strumento(QStringLiteral("Applica"))->SetChecked(true);
    Strumento(QStringLiteral("ModDDT"))->SetChecked(true);
    Strumento(QStringLiteral("Blocca"))->SetEnabled(false);
    modo_ = ModoScad::Ddt;
    Command1->setEnabled(false);
    DBCombo1->setEnabled(false);
    QPalette p = GridSO->palette();
    p.setColor(QPalette::Base, coloreModo(modo_));
    GridSO->setPalette(p);
    if (!CnfHFontName.trimmed().isEmpty())
      GridSO->horizontalHeader()->setFont(QFont(CnfHFontName.trimmed(), CnfHFontSize > 0 ? CnfHFontSize : 8));
    if (!CnfFontName.trimmed().isEmpty()) GridSO->setFont(QFont(CnfFontName.trimmed(), CnfFontSize > 0 ? CnfFontSize : 8));
    return GestDepp(ActiveBarPP);
  });
}

void frmScadOrd::InvertiQtaScad() {
  ErrSection s(QStringLiteral("Sect. InvertiQta()"));
  s.run([&] {
    // A copy of the shared pointer keeps this recordset alive even if the list is given another
    // one while the rows are being changed.
    const auto rs = DatSO->Recordset();
    if (!rs || !rs->HasField(QStringLiteral("SQZ")) || !CnMov) return 0;
    PointerGuard hourglass(PointerGuard::Hourglass);
    // the supplier schedule's one quantity is that of mode 1
    InvertiQta(*CnMov, OCOF == 1 ? 4 : int(modo_), *rs);
    mostraMossa();
    return 0;
  });
}

// A pending edit is saved first because the detail works on this same recordset. DetDistComm also
// disposes of the form created here.
void frmScadOrd::Dettaglio() {
  const auto& rs = DatSO->Recordset();
  if (!suRiga(rs)) return;
  if (GridSO->DataChanged()) GridSO->CommitEdit();
  const int deposito = rs->HasField(QStringLiteral("DEPOSITO")) ? rs->Value(QStringLiteral("DEPOSITO")).toInt() : 0;
  DetDistComm(new frmScadOrd1, this, DatSO, DatSL->Recordset() ? DatSL : nullptr, deposito, true);
}

void frmScadOrd::Uscita() { close(); }

// With an edit pending, Esc saves it and the window stays; the next Esc closes it. Returning
// without ignoring the event keeps the other function keys from reaching the parent widget.
void frmScadOrd::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    if (GridSO->DataChanged()) {
      GridSO->CommitEdit();
      return;
    }
    Uscita();
    return;
  }
  if (e->key() == Qt::Key_F2) {
    Applica(-1);
    return;
  }
  // the function keys belong to the window
  if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12) return;
  QWidget::keyPressEvent(e);
}

bool frmScadOrd::eventFilter(QObject* o, QEvent* e) {
  if (o == LabelORD && e->type() == QEvent::MouseButtonPress) {
    // the statement of the list, to look at elsewhere
    QApplication::clipboard()->setText(LabelORD->property("istruzione").toString());
    return true;
  }
  return QWidget::eventFilter(o, e);
}

// Closing a Qt window does not by itself destroy it, so the key and the menu tool are released
// here and not left to the destructor.
void frmScadOrd::closeEvent(QCloseEvent* e) {
  unload();
  e->accept();
}

// Close and destructor both come here, and the flag lets the first one do the work. If CollForm
// holds another window under the key, that entry and the menu tool are left alone.
void frmScadOrd::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  const bool registrata = !Chiave.isEmpty() && CollForm.Find(Chiave) == this;
  if (!registrata) return;
  CollForm.Remove(Chiave);
  // only this side's menu tool comes back
  if (MainFrame* main = Zero()) {
    const QString nome = OCOF == 1 ? QStringLiteral("Scadenzario Ordini Fornitore") : QStringLiteral("Scadenzario Ordini Cliente");
    for (const char* band : {"Morvo", "zToolbar1"})
      if (Tool* t = main->MainBar()->FindTool(QLatin1String(band), nome)) t->SetEnabled(true);
  }
}
