/*
 * Collects and keeps the settings of an article import; the import itself is not run here. Apri
 * must be called before the dialog is shown: it opens the settings record and binds the boxes to
 * it, and showing then loads the stored check marks. Picking switches to another settings record
 * and turns off what a picking does not use. Confirming validates the entries, saves them and
 * leaves stato_ at Confermata for the caller, while closing saves too but leaves Chiusa.
 */
#include "stock/windows/frmIArt.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdQuery.h"
#include "core/windows/MdDizForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/engine/RigaCF.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "stock/engine/MdImportArt.h"

using namespace morvo;

namespace {
// closeEvent compares the form's Tag with this text, so a caller that changes Tag closes the
// dialog without saving.
const QString kTag = QStringLiteral("Importazione Articoli");
const QString kMorvo = QStringLiteral("Morvo");

// An installed ScegliFileImport replaces the Qt dialog and gets the filter and folder as passed.
// The Qt dialog has its own filter in Qt's syntax, and returns an empty string when cancelled.
QString scegliFile(const QString& filter, const QString& title, const QString& folder) {
  if (ScegliFileImport) return ScegliFileImport(filter, title, folder);
  return QFileDialog::getOpenFileName(nullptr, title, sys::LocalPath(folder), QStringLiteral("Text (*.txt);;Tutti (*.*)"));
}
}  // namespace

frmIArt::frmIArt(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmIArt"));
  setWindowTitle(QStringLiteral("Importazione Articoli"));
  setModal(true);
  Tag = kTag;
  auto* top = new QVBoxLayout(this);
  ActiveBarPrc = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  Band* b = ActiveBarPrc->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Selezione File"));
  b->Add(1, QStringLiteral("Cancella File"), QString(), Tool::Check);
  b->Add(2, QStringLiteral("Crea Articoli"), QString(), Tool::Check);
  b->Add(3, QStringLiteral("Anche Prezzi"), QString(), Tool::Check);
  b->AddSeparator();
  b->Add(5, QStringLiteral("Conferma"))->SetToolTipText(QStringLiteral("Conferma (F2)"));
  b->Add(6, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  top->addWidget(ActiveBarPrc->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBarPrc, &ActiveBar::ToolClick, this, &frmIArt::ToolClick);

  auto* g = new QGridLayout;
  auto* pathLabel = new QLabel(QStringLiteral("Percorso del file"), this);
  Text1 = new TextBox(this, QStringLiteral("Text1"));
  Text1->setToolTip(QStringLiteral("Percorso del file"));
  g->addWidget(pathLabel, 0, 0);
  g->addWidget(Text1, 0, 1, 1, 6);
  Label1 = new QLabel(QStringLiteral("Parametri: inizio rif.ord., inizio codice, inizio q.tà, inizio descriz., separatore, dopo record."), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  g->addWidget(Label1, 1, 0, 1, 7);
  MaskEdBox0 = new MaskEdBox(this, QStringLiteral("MaskEdBox0"));
  MaskEdBox1 = new MaskEdBox(this, QStringLiteral("MaskEdBox1"));
  MaskEdBox2 = new MaskEdBox(this, QStringLiteral("MaskEdBox2"));
  MaskEdBox5 = new MaskEdBox(this, QStringLiteral("MaskEdBox5"));
  MaskEdBox3 = new MaskEdBox(this, QStringLiteral("MaskEdBox3"));
  MaskEdBox4 = new MaskEdBox(this, QStringLiteral("MaskEdBox4"));
  MaskEdBox0->setToolTip(QStringLiteral("Numero colonna"));
  MaskEdBox3->setToolTip(QStringLiteral("Carattere di separazione fra campi"));
  // The separator is a single character.
  MaskEdBox3->setMaxLength(1);
  MaskEdBox4->setToolTip(QStringLiteral("Prima dell'importazione salta un numero di record ..."));
  int c = 0;
  // MaskEdBox5 stands before 3 and 4 so that the boxes follow the order named in Label1:
  // description start, then separator, then records to skip.
  for (MaskEdBox* m : {MaskEdBox0, MaskEdBox1, MaskEdBox2, MaskEdBox5, MaskEdBox3, MaskEdBox4}) g->addWidget(m, 2, c++);
  Check1 = new CheckBox(QStringLiteral("Resetta campi di importazione ..."), this, QStringLiteral("Check1"));
  Check1->hide();
  g->addWidget(Check1, 3, 0, 1, 7);
  top->addLayout(g);
  DatIArt = new DataControl(this, QStringLiteral("DatIArt"));
  DatIArt->hide();
  connect(DatIArt, &DataControl::Error, this, [](int n, const QString& text) {
    // Error 383 is dropped without a message; all others are shown.
    if (n == 383) return;
    VisErrDati(n, text);
  });
}

// The callers use the result unchecked, so the name must be one the constructor added to the band.
Tool* frmIArt::strumento(const QString& name) const { return ActiveBarPrc->Bands(QStringLiteral("Principale"))->Tools(name); }

bool frmIArt::CancellaFile() const { return strumento(QStringLiteral("Cancella File"))->Checked(); }

bool frmIArt::CreaArticoli() const { return strumento(QStringLiteral("Crea Articoli"))->Checked(); }

int frmIArt::Apri() {
  ErrSection s(QStringLiteral("Sect. frmIArt()"));
  return s.run([&] {
    DizionForm(0, QStringLiteral("frmIArt"), this, QString());
    setWindowTitle(DizionMsg(1330));
    if (Zero()) {
      QStringList l{QStringLiteral("Cancella File,Delete"), QStringLiteral("Crea Articoli,New")};
      int set = 1;
      ActBarIco(*ActiveBarPrc, QString(), l, set);
      l = QStringList{QStringLiteral("Anche Prezzi,Legend"), QStringLiteral("Selezione File,File"), QStringLiteral("Conferma,Select"),
                      QStringLiteral("Uscita,Exit")};
      set = 0;
      ActBarIco(*ActiveBarPrc, QString(), l, set);
    }
    // Copied after DizionForm, so the three boxes take the tooltip MaskEdBox0 has by then.
    for (MaskEdBox* m : {MaskEdBox1, MaskEdBox2, MaskEdBox5}) m->setToolTip(MaskEdBox0->toolTip());
    // Picking chooses both the database and the query; the two lines must agree, or the query
    // would run against the wrong database.
    QString path = Picking ? Catalogo::Produz().percorso() : Catalogo::Anni().percorso();
    QString sql = Picking ? ImpostazioniPickingSql().sql : ImpostazioniImportSql().sql;
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(nullptr, DatIArt, path, sql, cn, rs) != 0) return -1;
    DatIArt->SetRecordset(rs);
    const std::pair<BoundControl*, const char*> campi[] = {{Text1, "PATHFILEA"}, {MaskEdBox0, "INIZRIF"}, {MaskEdBox1, "INIZCOD"},
                                                           {MaskEdBox2, "INIZQTA"},  {MaskEdBox5, "INIZDES"}, {MaskEdBox3, "SEPARAT"},
                                                           {MaskEdBox4, "DOPOREC"}};
    // Binding ties each box to a column of the settings record. What is typed reaches the record
    // through CommitBound.
    for (const auto& [box, field] : campi) box->SetDataSource(DatIArt, QLatin1String(field));
    // A picking neither creates articles nor takes prices: both tools are unchecked and locked, so
    // CreaArticoli() stays false. The description column is locked too, and the reset box,
    // otherwise hidden, is bound and shown.
    if (Picking) {
      for (const char* t : {"Anche Prezzi", "Crea Articoli"}) {
        strumento(QLatin1String(t))->SetChecked(false);
        strumento(QLatin1String(t))->SetEnabled(false);
      }
      MaskEdBox0->setEnabled(true);
      MaskEdBox5->setEnabled(false);
      Check1->SetDataSource(DatIArt, QStringLiteral("RESETFLD"));
      Check1->setEnabled(true);
      Check1->show();
    }
    return 0;
  });
}

void frmIArt::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Form_Activate();
}

// The tools are not bound controls, so their marks are set from the record by hand at each show.
// "Crea Articoli" is not read from the record, and prices are left alone in a picking, where Apri
// has locked them.
void frmIArt::Form_Activate() {
  const auto& rs = DatIArt->Recordset();
  if (rs && rs->IsOpen() && rs->RecordCount() > 0) {
    strumento(QStringLiteral("Cancella File"))->SetChecked(Vero(rs->Value(QStringLiteral("CANCFILE"))));
    if (!Picking) strumento(QStringLiteral("Anche Prezzi"))->SetChecked(Vero(rs->Value(QStringLiteral("PREZZI"))));
  }
  Text1->setFocus();
}

int frmIArt::salva() {
  // The settings are saved as they stand; a failure here is not the user's business.
  const auto& rs = DatIArt->Recordset();
  // No settings record means nothing to save, which is not a failure.
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0) return 0;
  try {
    // The bound boxes go into the record first; BlockDBAdo, which follows, works on the record and
    // not on the boxes.
    DatIArt->CommitBound();
    int mode = 1;
    QString none;
    bool flag = false;
    return BlockDBAdo(mode, *rs, none, flag);
  } catch (const MorvoError&) {
    return -1;
  }
}

void frmIArt::ToolClick(Tool* tool) {
  const QString name = tool->Name();
  const auto& rs = DatIArt->Recordset();
  if (name == QLatin1String("Cancella File") || name == QLatin1String("Anche Prezzi")) {
    // Without a settings record the click stores nothing, though the tool keeps its new mark.
    if (!rs || !rs->IsOpen() || rs->RecordCount() == 0) return;
    int mode = 1;
    // Pending edits in the boxes are committed before the single field is updated. The tool
    // already has its new state here, stored as 1 or 0.
    DatIArt->CommitBound();
    AggRecAdo(mode, *rs, name == QLatin1String("Cancella File") ? QStringLiteral("CANCFILE") : QStringLiteral("PREZZI"),
              tool->Checked() ? 1 : 0);
  } else if (name == QLatin1String("Crea Articoli")) {
    // Asked only when the tool is being switched on, with No as the default button; any answer but
    // Yes takes the mark off again.
    if (tool->Checked() && MsgBox(DizionMsg(3), vbYesNo + vbExclamation + vbDefaultButton2, kMorvo) != vbYes) tool->SetChecked(false);
  } else if (name == QLatin1String("Selezione File")) {
    const QString f = scegliFile(QStringLiteral("Text (*.txt)|*.txt|Tutti (*.*)|*.*"), QStringLiteral("Morvo: Text File .txt"), PathCondiv);
    // A cancelled choice is empty and leaves the path as it was.
    if (!f.trimmed().isEmpty()) Text1->SetText(f);
  } else if (name == QLatin1String("Conferma")) {
    Conferma();
  } else if (name == QLatin1String("Uscita")) {
    Chiudi();
  }
}

void frmIArt::Conferma() {
  const QString path = Text1->Text().trimmed();
  if (path.isEmpty() || !sys::FileExists(path)) {
    MsgBox(DizionMsg(32), vbInformation, kMorvo);
    return;
  }
  // Text that is not a number counts as 0, just like an empty box.
  const auto numero = [](MaskEdBox* b) { return b->text().trimmed().toInt(); };
  const int cod = numero(MaskEdBox1), qta = numero(MaskEdBox2);
  // Without column positions a separator is required: 0 and 0 with ";" passes, 0 and 0 with
  // nothing is refused.
  if (cod == 0 && qta == 0 && MaskEdBox3->text().isEmpty()) {
    MsgBox(DizionMsg(99) + QStringLiteral(" (1)"), vbInformation, kMorvo);
    return;
  }
  // Both positions or neither, and the quantity not before the code: 5 and 0 is refused, as is 5
  // and 3, while 5 and 12 passes.
  if ((cod == 0) != (qta == 0) || qta < cod) {
    MsgBox(DizionMsg(99) + QStringLiteral(" (2)"), vbInformation, kMorvo);
    return;
  }
  // The result is not looked at: a failed save does not hold up the confirmation.
  salva();
  // Set before accept(), so that a close event arriving later does not turn the state into Chiusa.
  stato_ = Confermata;
  accept();
}

void frmIArt::Chiudi() { close(); }

void frmIArt::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    Conferma();
    return;
  }
  // Escape is taken here because QDialog would answer it with reject(); close() leads it to
  // closeEvent and its save, like "Uscita".
  if (e->key() == Qt::Key_Escape) {
    Chiudi();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmIArt::closeEvent(QCloseEvent* e) {
  // Only the first close event saves and sets the state; later ones just go on to QDialog.
  if (!chiuso_) {
    chiuso_ = true;
    // The field being edited goes into the settings, which are kept.
    if (Tag == kTag) salva();
    // A dialog already confirmed stays Confermata; any other ends as Chiusa.
    if (stato_ != Confermata) stato_ = Chiusa;
  }
  QDialog::closeEvent(e);
}
