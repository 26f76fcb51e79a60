// The behaviour of the import window: the runs (each asks its questions before the
// engine writes, and runs again with the answers), the options row under its lock,
// the clearing of the staged bills, the file and customer pickers.
#include "engineering/windows/frmPrdDistImp/frmPrdDistImp.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/AvanzamentoFile.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "documents/windows/MdDocFile.h"
#include "engineering/engine/MdCommCarP.h"
#include "engineering/windows/MdFinestreIng.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
// Must equal the key under which ElabDistImp registers the window in CollForm, since unload looks
// itself up by it.
const QString kChiave2 = QStringLiteral("Duemilatrece");

bool si(const QString& q) { return MsgBox(q, vbYesNo | vbQuestion, kMorvo) == vbYes; }
void info(const QString& t) { MsgBox(t, vbInformation, kMorvo); }

// The file a path box names, on this machine: an installation path through its drive.
QString fileLocale(const QString& typed) {
  const QString p = typed.trimmed();
  if (p.isEmpty()) return QString();
  const QString local = sys::LocalPath(p);
  // When no local equivalent is found the typed path is kept, so an ordinary path still reaches
  // the file check in Esegue1.
  return local.isEmpty() ? p : local;
}
}  // namespace

frmPrdDistImp::frmPrdDistImp(QWidget* parent) : QWidget(parent) {
  buildForm();
  connect(ActiveBarPrc, &ActiveBar::ToolClick, this, &frmPrdDistImp::ActiveBarPrc_ToolClick);
  connect(Option1, &QRadioButton::clicked, this, [this] { Option1_2(true); });
  connect(Option2, &QRadioButton::clicked, this, [this] { Option1_2(false); });
  // activated fires only for a choice made by the user, so filling the list in CaricaLayout does
  // not overwrite the path in Text1.
  connect(DBCombo1, qOverload<int>(&QComboBox::activated), this, [this](int) { DBCombo1_Click(); });
  MaskEdBox25->installEventFilter(this);
  Strumento("Stampa")->SetEnabled(false);  // the results are not printed
  for (const char* t : {"Nomin. Cli.", "Ins. Nomin."}) Strumento(t)->SetVisible(false);
  Option1->setChecked(true);
  // setChecked does not emit clicked, so the handler is called by hand to bring the source row
  // into its first state.
  Option1_2(true);
  OnOff(false);
}

// Covers a window deleted without being closed; after a normal close unloaded_ makes this call do
// nothing.
frmPrdDistImp::~frmPrdDistImp() { unload(); }

Tool* frmPrdDistImp::Strumento(const char* name) const {
  return ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(QString::fromUtf8(name));
}

// Opens the options row on DatDBI with the query that suits vrf, so the mode must be settled
// first. The connection and recordset are held in members and last as long as the window.
int frmPrdDistImp::ApriOpzioni() {
  const CondizioneSql q = impdist::SqlOpzioni(vrf == QLatin1String("2"));
  QString path = Catalogo::XImpostaz().percorso(), sql = q.sql;
  if (ApriDBAdo(this, DatDBI, path, sql, optConn_, optRs_, q.params) != 0) return -1;
  return 0;
}

void frmPrdDistImp::CaricaLayout() {
  ErrSection s(QStringLiteral("Sect. Form_Load()"));
  s.run([&] {
    layouts_ = impdist::ElencoLayouts(*Catalogo::XImpostaz().connessione());
    DBCombo1->clear();
    // The combo entries keep the order of layouts_, because DBCombo1_Click uses the combo index to
    // look into that vector. The item data carries the layout number that Esegue1 sends to the
    // engine.
    for (const impdist::VoceLayout& l : layouts_) DBCombo1->addItem(l.nome, l.numero);
    // No layout is preselected, so Esegue1 stops with message 28 until the user picks one.
    DBCombo1->setCurrentIndex(-1);
    return 0;
  });
}

// Turns the import form into the job order form by hiding the source controls and binding five
// check boxes to other columns of the options row. It runs before ApriOpzioni, and vrf is set
// first because OnOff at the end reads it.
void frmPrdDistImp::Modo2() {
  vrf = QStringLiteral("2");
  for (Tool* t : ActiveBarPrc->Bands(QStringLiteral("Principale"))->tools()) {
    const int id = t->Id();
    if (id == 1 || id == 3 || id == 4 || id == 6 || id == 7 || id == 8) t->SetVisible(false);
    if (id == 9 || id == 10) t->SetVisible(true);
  }
  Strumento("Esegue")->SetToolTipText(DizionMsg(1603));
  Image1->setToolTip(QString());
  for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, Label5, DBCombo1, Label3, Check6, Check7, Check8, Label2, Text1})
    w->hide();
  Check1->setText(DizionMsg(1042));
  Check1->setToolTip(DizionMsg(1575) + QLatin1Char(' ') + DizionMsg(1042));
  Check1->SetDataSource(DatDBI, QStringLiteral("GENCOMM"));
  Check2->setText(DizionMsg(959));
  Check2->setToolTip(DizionMsg(1576));
  Check2->SetDataSource(DatDBI, QStringLiteral("GENSTEV"));
  Check4->setText(DizionMsg(1392));
  Check4->setToolTip(DizionMsg(1575) + QLatin1Char(' ') + DizionMsg(1392));
  Check4->SetDataSource(DatDBI, QStringLiteral("GENCARP"));
  Check3->setText(DizionMsg(1571));
  Check3->setToolTip(QString());
  Check3->SetDataSource(DatDBI, QStringLiteral("GENMVIP"));
  Check5->SetDataSource(DatDBI, QStringLiteral("GENULIV"));
  ActiveBarPrc->RecalcLayout();
  OnOff(false);
}

// ---- Tools ------------------------------------------------------------------------------------

void frmPrdDistImp::ActiveBarPrc_ToolClick(Tool* tool) {
  // Message boxes and the progress display can process events while a tool is still working. A
  // click that arrives in that time is dropped, "Uscita" included, so two runs cannot overlap
  // through the bar.
  if (busy_) return;
  const QString name = tool->Name();
  if (name == QLatin1String("Uscita")) {
    Esci();
    return;
  }
  busy_ = true;
  ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ToolClick()"));
  s.run([&] {
    if (name == QLatin1String("Esegue")) {
      tool->SetEnabled(false);
      if (vrf == QLatin1String("2"))
        EsegueCommCarP();
      else if (Option1->isChecked())
        Esegue1();
      else
        Esegue2();
    } else if (name == QLatin1String("Scarica")) {
      ScarMovDist();
    } else if (name == QLatin1String("Modifica")) {
      Modd();
    } else if (name == QLatin1String("PathFile")) {
      PathFile();
    } else if (name == QLatin1String("Ins. Nomin.")) {
      InsNomin();
    }
    return 0;
  });
  busy_ = false;
  // "Esegue" comes back on every path; its state follows the options' editing.
  Strumento("Esegue")->SetEnabled(!lock_);
  // The button shows the real lock state, so it comes up again when Modd could not obtain the
  // record.
  Strumento("Modifica")->SetChecked(lock_);
}

// Replaces the results by default. EsegueCommCarP passes true for aggiungi, because it has already
// written a heading that the notes must follow.
void frmPrdDistImp::fine(const QVector<impdist::Nota>& note, bool aggiungi) {
  const QString t = impdist::TestoNote(ContestoDaGlobali(), note);
  if (aggiungi)
    TextNote->setPlainText(TextNote->toPlainText() + t);
  else
    TextNote->setPlainText(t);
}

// Checks the file, then the layout, then asks for confirmation, so nothing is read or cleared for
// an incomplete request. Returns 0 after a completed run and -1 when the user declines or the
// engine refuses or fails.
int frmPrdDistImp::Esegue1() {
  const QString file = fileLocale(Text1->text());
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    info(DizionMsg(32));
    return -1;
  }
  if (DBCombo1->currentIndex() < 0) {
    info(DizionMsg(28));
    return -1;
  }
  if (!si(DizionMsg(35))) return -1;
  TextNote->clear();
  const ContestoDitta ditta = ContestoDaGlobali();
  impdist::RichiestaImport r;
  r.s.fonte = impdist::Fonte::Testo;
  r.s.simulazione = Strumento("Simulazione")->Checked();
  r.s.dataLav = ditta.DataLav;
  r.layout = DBCombo1->currentData().toLongLong();
  r.file = file;
  auto art = Catalogo::Articoli().connessione();
  // The options come from the database and not from the check boxes, so only saved values count.
  // OnOff disables "Esegue" during editing for the same reason.
  r.s.o = impdist::LeggiOpzioni(*Catalogo::XImpostaz().connessione());
  // Bills already staged need two yes answers. A no to either leaves before the engine is called,
  // and the clearing is only requested here, through svuota.
  if (impdist::CiSonoStaged(*art, ditta, false)) {
    if (!si(DizionMsg(83)) || !si(DizionMsg(531))) return -1;
    r.svuota = true;
  }
  impdist::EsitoImport e;
  int rc = 0;
  {
    // The inner block ends the hourglass and the progress display before any message box below
    // appears.
    PointerGuard hourglass(PointerGuard::Hourglass);
    AvanzamentoFile avanzamento(this);
    r.avanzamento = avanzamento.funzione();
    rc = impdist::Esegue1(*art, *Catalogo::XImpostaz().connessione(), ditta, r, e);
    // The callback was obtained from avanzamento, which is destroyed at the end of this block, so
    // r must not keep it.
    r.avanzamento = {};
  }
  if (rc != 0) {
    // A recorded error is shown as such; otherwise the engine declined, and its refusal text is
    // shown, with the information icon when it stems from a question.
    if (e.errore.presente())
      VisErrore(e.errore);
    else
      MsgBox(impdist::TestoRifiuto(ContestoDaGlobali(), e), e.domanda ? vbInformation : vbExclamation, kMorvo);
    return -1;
  }
  fine(e.note);
  if (r.s.o.monitor) TextNote->appendPlainText(DizionMsg(43));
  info(DizionMsg(43) + QStringLiteral("\n\n[") + DizionMsg(9075).arg(e.componenti) + QLatin1Char(']'));
  return 0;
}

int frmPrdDistImp::Esegue2() {
  if (!si(DizionMsg(126))) return -1;
  TextNote->setPlainText(QStringLiteral("Opening DB(s) ..."));
  const ContestoDitta ditta = ContestoDaGlobali();
  impdist::RichiestaImport r;
  r.s.fonte = impdist::Fonte::Tabelle;
  r.s.simulazione = Strumento("Simulazione")->Checked();
  r.s.dataLav = ditta.DataLav;
  r.s.o = impdist::LeggiOpzioni(*Catalogo::XImpostaz().connessione());
  auto art = Catalogo::Articoli().connessione();
  auto doc = Catalogo::DocTransf().connessione();
  if (impdist::CiSonoStaged(*art, ditta, true)) {
    if (!si(DizionMsg(83)) || !si(DizionMsg(531))) return -1;
    r.svuota = true;
  }
  impdist::EsitoImport e;
  // An invalid row (36) or an assembly row's centre-0 operations (676), each asked as
  // the run meets it; a refusal is told with its own words.
  OpzioniChiedi chiedi;
  // ChiediERipeti is told not to show the outcome, because the code after it does so and the user
  // would otherwise see it twice.
  chiedi.mostra = false;
  // The answers gather in r.risposte and the same request is run again with them. The hourglass
  // lives inside the lambda, so the pointer is normal while a question is on screen.
  const int rc = ChiediERipeti(r.risposte, e, [&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    return impdist::Esegue2(*art, *doc, ditta, r, e);
  }, chiedi);
  if (rc != 0) {
    if (e.errore.presente())
      VisErrore(e.errore);
    else if (!e.rinuncia)
      MsgBox(impdist::TestoRifiuto(ContestoDaGlobali(), e), vbExclamation, kMorvo);
    return -1;
  }
  fine(e.note);
  // The source rows read are deleted only when asked, and only those.
  if (!r.s.simulazione &&
      si(DizionMsg(624) + QStringLiteral(" (tbDistTemp, tbDistTemp1)!\n\n") + DizionMsg(643))) {
    // The deletion has its own error section and its result is ignored: the import is already
    // complete, so a failure here does not change the return value of 0.
    ErrSection s(QStringLiteral("Sect. Esegue2() - [Deleting ...]"));
    s.run([&] {
      impdist::CancellaSorgente(*doc, e.letti);
      return 0;
    });
  }
  // Counts again so that Label2 shows what is left in the source tables, whether or not the rows
  // were deleted.
  contaTemp();
  return 0;
}

int frmPrdDistImp::EsegueCommCarP() {
  const ContestoDitta ditta = ContestoDaGlobali();
  impdist::RichiestaCommCarP r;
  r.o = impdist::LeggiOpzioni(*Catalogo::XImpostaz().connessione());
  // At least one of the two outputs must be enabled in the saved options, otherwise the run would
  // have nothing to produce.
  if (!r.o.gencomm && !r.o.gencarp) {
    info(DizionMsg(87));
    return -1;
  }
  // Empty or non-numeric text converts to 0, so the single test below covers both a missing and an
  // unreadable customer code.
  r.cliente = Text2->text().trimmed().toLongLong();
  if (r.cliente == 0) {
    info(DizionMsg(89));
    return -1;
  }
  // Asks only when job orders are on and the other two options differ. With gencomm and gencarp on
  // and genstev off, question 1573 appears; with genstev and gencarp both on or both off it does
  // not, and with gencomm off it is never reached.
  if (r.o.gencomm && (r.o.genstev != r.o.gencarp) && !si(DizionMsg(1573))) return -1;
  if (!si(DizionMsg(35)) || !si(DizionMsg(531))) return -1;
  QString text, code;
  int n = 0;
  r.evaso = ElabLingArt(12, text, code, n);
  r.notaCarico = DizionMsg(1081);
  // Written before the run, since fine is later called in append mode and keeps this heading above
  // the notes.
  TextNote->setPlainText(DizionMsg(871) + QLatin1Char(':'));
  impdist::EsitoCommCarP e;
  // A head without a company bill (463) or a missing component (253), each asked as
  // the run meets it; then the refusal or the failure.
  const int rc = ChiediERipeti(r.risposte, e, [&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    return impdist::EsegueCommCarP(Catalogo::Commesse().connessione(), ditta, r, e);
  });
  // No message is given here: chiedi is not passed, so ChiediERipeti keeps its default of
  // reporting the outcome itself.
  if (rc != 0) return -1;
  fine(e.note, true);
  TextNote->appendPlainText(DizionMsg(43));
  info(DizionMsg(43) + QStringLiteral("\n\n[") + DizionMsg(9075).arg(e.conteggio) + QLatin1Char(']'));
  return 0;
}

int frmPrdDistImp::ScarMovDist() {
  if (!si(DizionMsg(35)) || !si(DizionMsg(531))) return -1;
  ErrSection s(QStringLiteral("Sect. ScarMovDist(0)"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    impdist::ScaricaStaged(*Catalogo::Articoli().connessione(), ContestoDaGlobali());
    return 0;
  });
  if (r == 0) info(DizionMsg(43));
  return r;
}

// ---- The options row ------------------------------------------------------------------------

int frmPrdDistImp::Modd() {
  // Works as a toggle on lock_. The first click locks the options row and opens the fields; the
  // next one checks the level, commits the fields, releases the row and closes them.
  ErrSection s(QStringLiteral("Sect. Modd()"));
  return s.run([&] {
    const std::shared_ptr<db::Recordset> rs = DatDBI->Recordset();
    const bool vuoto = !rs || rs->RecordCount() == 0;
    if (!lock_ && !vuoto) {
      // SQZ identifies the row, so the lock query is built for this options record alone.
      const QVariant sqz = rs->Value(QStringLiteral("SQZ"));
      if (BlockRdAdoTB(lockConn_, DatDBI, saved_, impdist::SqlOpzioniRiga(sqz), lock_, QVariant()) != 0) {
        OnOff(false);
        return -1;
      }
      OnOff(true);
      return 0;
    }
    // Checked before the commit, so a bad level leaves the row locked and the fields open for
    // correction.
    if (lock_ && !MaskEdBox25_Validate()) return -1;
    // Has to come before the release, so that the values typed in the bound controls are in the
    // row when SBlockRdAdoTB deals with it.
    DatDBI->CommitBound();
    QString key = QStringLiteral("SQZ");
    if (SBlockRdAdoTB(lockConn_, DatDBI, saved_, lock_, key, QVariant()) != 0) return -1;
    lock_ = false;
    OnOff(false);
    return 0;
  });
}

// Running and editing exclude each other: the run tools are enabled exactly when the option fields
// are not. Check6, Check7 and Check8 belong to the import alone and stay disabled in mode "2".
void frmPrdDistImp::OnOff(bool edit) {
  for (const char* t : {"Esegue", "Simulazione", "Scarica"}) Strumento(t)->SetEnabled(!edit);
  Strumento("Modifica")->SetChecked(edit);
  for (QWidget* w : std::initializer_list<QWidget*>{Label8, MaskEdBox25, Check1, Check2, Check4, Check5, Check3}) w->setEnabled(edit);
  for (QWidget* w : std::initializer_list<QWidget*>{Check7, Check6, Check8}) w->setEnabled(edit && vrf == QLatin1String("1"));
  // Remembers the level shown at this moment as the value MaskEdBox25_Validate falls back to.
  livelloPrima_ = MaskEdBox25->text();
}

// Each accepted level becomes the new fallback. Starting from 4, typing 6 is accepted and
// remembered; typing 15 after that shows message 223 and puts 6 back. Without the lock the field
// cannot be edited, so it passes unchecked.
bool frmPrdDistImp::MaskEdBox25_Validate() {
  if (!lock_) return true;
  if (impdist::LivelloValido(MaskEdBox25->text())) {
    livelloPrima_ = MaskEdBox25->text();
    return true;
  }
  MsgBox(DizionMsg(223) + QStringLiteral(" (1-10)"), vbExclamation, kMorvo);
  MaskEdBox25->SetText(livelloPrima_);
  // The restored text is not a user edit; clearing the flag stops eventFilter from validating it
  // again at the next loss of focus.
  MaskEdBox25->SetDataChanged(false);
  MaskEdBox25->setFocus();
  return false;
}

// ---- Source, file and customer --------------------------------------------------------------

void frmPrdDistImp::Option1_2(bool file) {
  ErrSection s(QStringLiteral("Sect. Option1_2()"));
  s.run([&] {
    for (QWidget* w : std::initializer_list<QWidget*>{Label5, DBCombo1, Text1}) w->setVisible(file && vrf == QLatin1String("1"));
    Label2->setVisible(!file && vrf == QLatin1String("1"));
    Strumento("PathFile")->SetVisible(file && vrf == QLatin1String("1"));
    ActiveBarPrc->RecalcLayout();
    // The count needs a database query, so it is made only when the tables are chosen as the
    // source.
    if (!file) contaTemp();
    // The constructor calls this before the window is visible, and the focus is then left alone.
    if (TextNote->isEnabled() && isVisible()) TextNote->setFocus();
    // The form text of the picture is kept among the program's own messages.
    Image1->setToolTip(file ? DizionMsg(9356) : QString());
    return 0;
  });
}

void frmPrdDistImp::contaTemp() {
  ErrSection s(QStringLiteral("Sect. Option1_2()"));
  s.run([&] {
    Label2->setText(QStringLiteral("Distinte basi da importare ... (") +
                    QString::number(impdist::ContaDistinteTemp(*Catalogo::DocTransf().connessione())) + QLatin1Char(')'));
    return 0;
  });
}

void frmPrdDistImp::DBCombo1_Click() {
  const int i = DBCombo1->currentIndex();
  if (i < 0 || i >= layouts_.size()) return;
  // A layout without a stored path leaves what the user already typed in Text1.
  if (layouts_[i].conPath) Text1->SetText(layouts_[i].path);
}

void frmPrdDistImp::PathFile() {
  QString mode = QStringLiteral("O"), filter = QStringLiteral("Testo (*.txt)|*.txt|CSV (*.csv)|*.csv"), title, folder = PathCondiv;
  bool refused = false;
  const QString chosen = DocApriFile(mode, filter, title, folder, this, &refused);
  // A refused or cancelled choice keeps the current path.
  if (!refused && !chosen.isEmpty()) Text1->SetText(chosen);
}

void frmPrdDistImp::InsNomin() {
  // The old customer is cleared before the picker opens, so if none is chosen Text2 stays empty
  // and EsegueCommCarP stops with message 89 instead of using the previous code.
  Text2->clear();
  Strumento("Nomin. Cli.")->SetCaption(QString());
  if (ApreSceltaCF) ApreSceltaCF(QStringLiteral("C"), QStringLiteral("2300"));
}

// ---- Events and closing ---------------------------------------------------------------------------

bool frmPrdDistImp::eventFilter(QObject* o, QEvent* e) {
  // Validates only a changed level under the lock. The event still goes on to the box, so the
  // focus change itself is not blocked.
  if (o == MaskEdBox25 && e->type() == QEvent::FocusOut && lock_ && MaskEdBox25->DataChanged()) MaskEdBox25_Validate();
  return QWidget::eventFilter(o, e);
}

void frmPrdDistImp::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Esci();
    return;
  }
  QWidget::keyPressEvent(e);
}

// Goes through close so that closeEvent runs unload, the same path as closing the window by its
// frame.
void frmPrdDistImp::Esci() { close(); }

void frmPrdDistImp::closeEvent(QCloseEvent* e) {
  unload();
  e->accept();
}

// Reached from both closeEvent and the destructor; the flag is set before the work, so the release
// steps run once.
void frmPrdDistImp::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  ErrSection s(QStringLiteral("Sect. Form_Unload()"));
  s.run([&] {
    // Opening mode "2" again replaces the registered window. Comparing with this keeps an older
    // window, closing later, from removing the entry of the newer one.
    if (vrf == QLatin1String("2") && CollForm.Find(kChiave2) == this) CollForm.Remove(kChiave2);
    // Closing during editing commits the fields and gives the row back, as the second click on
    // "Modifica" does, so the lock is not left behind by a closed window.
    if (lock_) {
      DatDBI->CommitBound();
      QString key = QStringLiteral("SQZ");
      SBlockRdAdoTB(lockConn_, DatDBI, saved_, lock_, key, QVariant());
    }
    // Falls back to the global main window when the opener set none; with neither, there is no
    // menu to update. The command passed depends on the mode.
    if (MainFrame* main = MainWin ? MainWin : Zero())
      RiabilitaStrumenti(main, {{"Utilità", vrf == QLatin1String("2") ? "Genera Commesse/Carichi Produz." : "Importazione Distinte Basi"}});
    return 0;
  });
}
