// The behaviour of the operators' window: the search, the tools, the card and the photo.
#include "engineering/windows/frmOper.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

#include "articles/engine/MdArticoli.h"
#include "articles/windows/frmSeekImg.h"
#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "documents/windows/MdDocFile.h"
#include "engineering/engine/MdOperat.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "platform/sys/Paths.h"
#include "printing/windows/MdStampRpt.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
constexpr int kTwips = 15;
}  // namespace

frmOper::frmOper(QWidget* parent) : ElencoScheda(parent), scheda_(nullptr) {
  form();
  MaskEdBox9->installEventFilter(this);
  connect(MaskEdBox9, &QLineEdit::textEdited, this, [this] {
    if (CnfRicTab || SSTab1->currentIndex() != 0) return;
    CercaInElenco(DatOper, MaskEdBox9, Catalogo::Articoli(), QStringLiteral("CODICE"),
                  [](db::Connection& cn, const QString& t) { return PrimoOperatore(cn, t); });
  });
  Strumenti(false);
}

frmOper::~frmOper() { unload(); }

void frmOper::ToolClick(Tool* tool) {
  const QString name = tool->Name();
  try {
    if (name == QLatin1String("Crea"))
      ElabNuovo();
    else if (name == QLatin1String("Cancella"))
      ElabCanc();
    else if (name == QLatin1String("Foto"))
      ElabFoto();
    else if (name == QLatin1String("Stampa"))
      ElabStmp();
    else if (name == QLatin1String("Uscita"))
      Esci();
  } catch (const MorvoError& e) {
    VisErr(e);
  }
}

int frmOper::ElabNuovo() {
  if (!Strumento("Crea")->Enabled() || SchedaAperta()) return -1;
  ErrSection s(QStringLiteral("Sect. ElabNuovo()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // The new operator's own row, by the key its insert gave: the list is by name, and
    // another workstation may be adding one named the same.
    const QVariant key = NuovoOperatore(*Catalogo::Articoli().connessione(), ContestoDaGlobali());
    RiapriSu(DatOper, QStringLiteral("CODICE"), key);
    if (!DatOper->Recordset() || !VaiA(*DatOper->Recordset(), QStringLiteral("CODICE"), key)) return -1;
    if (!ApriSchedaNuova()) return -1;
    MaskEdBox1->setFocus();
    MaskEdBox1->setSelection(0, kNominativoOperatore);
    return 0;
  });
}

int frmOper::ElabCanc() {
  if (!Strumento("Cancella")->Enabled() || SchedaAperta()) return -1;
  if (!RigaScelta()) return -1;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  const QVariant key = DatOper->Recordset()->Value(QStringLiteral("CODICE"));
  ErrSection s(QStringLiteral("Sect. ElabCanc()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    CancellaOperatore(*Catalogo::Articoli().connessione(), key);
    DatOper->Refresh();
    const auto& after = DatOper->Recordset();
    if (after && after->RecordCount() > 0 && !CnfFastExe) after->MoveLast();
    return 0;
  });
}

bool frmOper::CaricaFoto(const QString& local, bool* grande) {
  Picture1->clear();
  QImageReader reader(local);
  const QImage img = reader.read();
  if (img.isNull()) return false;
  if (grande) *grande = img.width() * kTwips > kFotoLarghezza || img.height() * kTwips > kFotoAltezza;
  // Shown from its top left corner, cut to the box.
  Picture1->setPixmap(QPixmap::fromImage(img.copy(0, 0, kFotoLarghezza / kTwips, kFotoAltezza / kTwips)));
  return true;
}

void frmOper::ElabFoto() {
  if (!SchedaAperta()) return;
  ErrSection s(QStringLiteral("Sect. ElabFoto()"));
  bool large = false;
  const int r = s.run([&] {
    DatOper->CommitBound();
    QString mode = QStringLiteral("O"), filter, title = QStringLiteral("Open Image ...");
    QString folder = CartellaImmagini(ContestoDaGlobali());
    folder.chop(1);
    const QString chosen = DocApriFile(mode, filter, title, folder, this);
    db::Recordset& rs = *DatOper->Recordset();
    if (chosen.isEmpty()) {
      // No photo chosen: the operator has none any more.
      Picture1->clear();
      rs.SetValue(QStringLiteral("PATHH"), QString());
      return 0;
    }
    if (!CaricaFoto(chosen, &large))
      throw MorvoError(ERR_BAD_FILE, QStringLiteral("ElabFoto"), QStringLiteral("Bad file (") + chosen + QLatin1Char(')'));
    // Kept as the installation names its files (its drive), or as chosen.
    const QString onDrive = PercorsoDiUnita(chosen);
    rs.SetValue(QStringLiteral("PATHH"), onDrive.isEmpty() ? chosen : onDrive);
    return 0;
  });
  if (r == 0 && large) MsgBox(DizionMsg(563), vbInformation, kMorvo);
}

void frmOper::ElabStmp() {
  if (SSTab1->currentIndex() != 0) {
    StampaFinestra(118);
    return;
  }
  SetMousePointer(vbHourglass);
  int mode = 0;
  QString selection;
  StampRpt(0, mode, 0, PathStampe + QStringLiteral("Operator.rpt"), FonteStampa(), StmpTab, StmpFrm, selection, StmpOrd, StmpPar);
  SetMousePointer(vbDefault);
}

// ---- The card ----------------------------------------------------------------------------

void frmOper::Strumenti(bool scheda) {
  for (const char* t : {"Crea", "Cancella"}) Strumento(t)->SetEnabled(!scheda);
  Strumento("Foto")->SetEnabled(scheda);
}

void frmOper::SchedaMostrata(bool nuovo) {
  if (!TxtScheda.isEmpty()) SSTab1->SetTabCaption(1, nuovo ? TxtScheda + QStringLiteral("...") : TxtScheda);
  Picture1->clear();
  const QVariant path = DatOper->Recordset()->Value(QStringLiteral("PATHH"));
  if (path.isNull() || path.toString().trimmed().isEmpty()) return;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  s.run([&] {
    const QString local = sys::LocalPath(path.toString().trimmed());
    if (local.isEmpty() || !QFileInfo(local).isFile())
      throw MorvoError(ERR_FILE_NOT_FOUND, QStringLiteral("frmOper"),
                       QStringLiteral("File not found (") + path.toString().trimmed() + QLatin1Char(')'));
    CaricaFoto(local);
    return 0;
  });
}

void frmOper::SchedaLasciata() {
  if (!TxtScheda.isEmpty()) SSTab1->SetTabCaption(1, TxtScheda);
  Picture1->clear();
}

bool frmOper::Lascia(QWidget* w) {
  if (!SchedaAperta() || !DatOper->Recordset() || DatOper->Recordset()->RecordCount() == 0) return true;
  ErrSection s(QStringLiteral("Sect. Validate()"));
  bool kept = true;
  s.run([&] {
    if (w == MaskEdBox1 || w == MaskEdBox2 || w == MaskEdBox3) {
      auto* b = static_cast<MaskEdBox*>(w);
      const QString before = b->text();
      VrfApici(*b);
      if (b->text() != before) b->SetDataChanged(true);
    } else if (w == MaskEdBox4 && MaskEdBox4->DataChanged()) {
      const QVariant old = DatOper->Recordset()->Value(QStringLiteral("COSTUNIT"));
      double d = 0;
      const bool negative = ReadNumber(MaskEdBox4->text(), d) && d < 0;
      if (VrfNum(*MaskEdBox4, old) != 0 || negative) {
        if (negative) {
          MsgBox(DizionMsg(223), vbInformation, kMorvo);
          MaskEdBox4->ShowValue(old);
        }
        MaskEdBox4->setFocus();
        kept = false;
        return 0;
      }
    }
    ElencoScheda::Lascia(w);
    return 0;
  });
  return kept;
}

// ---- Events --------------------------------------------------------------------------------

void frmOper::Form_Activate() {
  ErrSection s(QStringLiteral("Sect. Form_Activate()"));
  s.run([&] {
    int mode = 10, skip = LockFlag() ? 1 : 0;
    AdoFormAct(mode, DatOper, skip);
    return 0;
  });
}

bool frmOper::eventFilter(QObject* o, QEvent* e) {
  if (o == MaskEdBox9 && e->type() == QEvent::FocusOut && CnfRicTab && SSTab1->currentIndex() == 0) {
    CercaInElenco(DatOper, MaskEdBox9, Catalogo::Articoli(), QStringLiteral("CODICE"),
                  [](db::Connection& cn, const QString& t) { return PrimoOperatore(cn, t); });
    return false;
  }
  return ElencoScheda::eventFilter(o, e);
}

void frmOper::closeEvent(QCloseEvent* e) {
  ElencoScheda::closeEvent(e);
  if (e->isAccepted()) unload();
}

void frmOper::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  ErrSection s(QStringLiteral("Sect. Form_Unload()"));
  s.run([&] {
    RiabilitaStrumenti(MainWin ? MainWin : Zero(), {{"zToolbar1", "Operatori"}, {"Morvo", "Operatori"}});
    scheda_.Rilascia();
    return 0;
  });
  SetMousePointer(vbDefault);
}
