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

frmOper::frmOper(QWidget* parent) : ElencoIngegneria(parent, QString(), {{"zToolbar1", "Operatori"}, {"Morvo", "Operatori"}}) {
  // The widgets come first: the actions, the filter and the connection below all use them.
  form();
  // Ties each tool's name to its method, so the names must match those of the band.
  Azioni({{"Crea", [this] { ElabNuovo(); }},
          {"Cancella", [this] { ElabCanc(); }},
          {"Foto", [this] { ElabFoto(); }},
          {"Stampa", [this] { ElabStmp(); }},
          {"Uscita", [this] { Esci(); }}});
  MaskEdBox9->installEventFilter(this);
  connect(MaskEdBox9, &QLineEdit::textEdited, this, [this] {
    // The search has two modes. With CnfRicTab off it runs at each key typed; with it on it waits
    // until the box is left, in eventFilter. Either way it runs only on the first page, the list.
    if (CnfRicTab || SSTab1->currentIndex() != 0) return;
    CercaInElenco(DatOper, MaskEdBox9, Catalogo::Articoli(), QStringLiteral("CODICE"),
                  [](db::Connection& cn, const QString& t) { return PrimoOperatore(cn, t); });
  });
  // The window opens on the list, with the tools of the card off.
  Strumenti(false);
}

int frmOper::ElabNuovo() {
  // The tool's state is checked because the method is public and can be called without the tool.
  if (!Strumento("Crea")->Enabled() || SchedaAperta()) return -1;
  const ContestoDitta ditta = ContestoDaGlobali();
  if (NuovoSuChiave([&](db::Connection& cn) { return NuovoOperatore(cn, ditta); }) != 0) return -1;
  MaskEdBox1->setFocus();
  // The whole name is selected, so that typing replaces what the new record starts with.
  MaskEdBox1->setSelection(0, kNominativoOperatore);
  return 0;
}

// Supplies the base class with the deletion that takes back a newly created operator.
bool frmOper::CancellaNuovo() {
  return CancellaNuovoCon([](db::Connection& cn, const QVariant& key) {
    CancellaOperatore(cn, key);
    return true;
  });
}

int frmOper::ElabCanc() {
  if (!Strumento("Cancella")->Enabled() || SchedaAperta()) return -1;
  if (!RigaScelta()) return -1;
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  // The key is taken before the deletion, while the recordset still stands on the row.
  const QVariant key = DatOper->Recordset()->Value(QStringLiteral("CODICE"));
  ErrSection s(QStringLiteral("Sect. ElabCanc()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    CancellaOperatore(*Catalogo::Articoli().connessione(), key);
    DopoCancellazione();
    return 0;
  });
}

bool frmOper::CaricaFoto(const QString& local, bool* grande) {
  // Cleared first, so a file that cannot be read leaves an empty box and not the previous photo.
  Picture1->clear();
  QImageReader reader(local);
  const QImage img = reader.read();
  if (img.isNull()) return false;
  // Pixels are turned into twips to compare with the box: against a width of 1800 twips, 120
  // pixels fit exactly and 121, being 1815, count as larger. The flag is left untouched when the
  // file cannot be read.
  if (grande) *grande = img.width() * kTwips > kFotoLarghezza || img.height() * kTwips > kFotoAltezza;
  // Shown from its top left corner, cut to the box.
  Picture1->setPixmap(QPixmap::fromImage(img.copy(0, 0, kFotoLarghezza / kTwips, kFotoAltezza / kTwips)));
  return true;
}

void frmOper::ElabFoto() {
  // The photo belongs to the operator on the open card; from the list nothing happens.
  if (!SchedaAperta()) return;
  ErrSection s(QStringLiteral("Sect. ElabFoto()"));
  bool large = false;
  const int r = s.run([&] {
    DatOper->CommitBound();
    QString mode = QStringLiteral("O"), filter, title = QStringLiteral("Open Image ...");
    QString folder = CartellaImmagini(ContestoDaGlobali());
    folder.chop(1);
    bool refused = false;
    const QString chosen = DocApriFile(mode, filter, title, folder, this, &refused);
    // A path too long to keep (message 587) changes nothing.
    if (refused) return 0;
    db::Recordset& rs = *DatOper->Recordset();
    if (chosen.isEmpty()) {
      // No photo chosen: the operator has none any more.
      Picture1->clear();
      // An empty path is what SchedaMostrata takes as no photo.
      rs.SetValue(QStringLiteral("PATHH"), QString());
      return 0;
    }
    // The file is tried before its path is stored, so an unreadable one raises the error and PATHH
    // keeps its old value.
    if (!CaricaFoto(chosen, &large))
      throw MorvoError(ERR_BAD_FILE, QStringLiteral("ElabFoto"), QStringLiteral("Bad file (") + chosen + QLatin1Char(')'));
    // Kept as the installation names its files (its drive), or as chosen.
    const QString onDrive = PercorsoDiUnita(chosen);
    // When no drive form exists for the path, the path chosen is kept as it is.
    rs.SetValue(QStringLiteral("PATHH"), onDrive.isEmpty() ? chosen : onDrive);
    return 0;
  });
  // The warning about the cut comes last and only on success, when the photo has already been
  // accepted.
  if (r == 0 && large) MsgBox(DizionMsg(563), vbInformation, kMorvo);
}

void frmOper::ElabStmp() { StampaElenco(QStringLiteral("Operator.rpt")); }

// ---- The card ----------------------------------------------------------------------------

void frmOper::Strumenti(bool scheda) {
  // The two groups are opposites: creating and deleting belong to the list, the photo to the card.
  for (const char* t : {"Crea", "Cancella"}) Strumento(t)->SetEnabled(!scheda);
  Strumento("Foto")->SetEnabled(scheda);
}

void frmOper::SchedaMostrata(bool nuovo) {
  DidascaliaScheda(nuovo);
  // The previous operator's photo must go even when this one has none, as the method returns early
  // in that case.
  Picture1->clear();
  const QVariant path = DatOper->Recordset()->Value(QStringLiteral("PATHH"));
  if (path.isNull() || path.toString().trimmed().isEmpty()) return;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  s.run([&] {
    // The stored path is translated to one of this machine before the file is looked for; an empty
    // result counts as not found.
    const QString local = sys::LocalPath(path.toString().trimmed());
    if (local.isEmpty() || !QFileInfo(local).isFile())
      throw MorvoError(ERR_FILE_NOT_FOUND, QStringLiteral("frmOper"),
                       QStringLiteral("File not found (") + path.toString().trimmed() + QLatin1Char(')'));
    // The size is not asked for here, so a large photo is shown cut without the message of
    // ElabFoto.
    CaricaFoto(local);
    return 0;
  });
}

void frmOper::SchedaLasciata() {
  DidascaliaScheda(false);
  Picture1->clear();
}

bool frmOper::Lascia(QWidget* w) {
  // With no open card or no record there is nothing to check, and the field may be left.
  if (!SchedaAperta() || !DatOper->Recordset() || DatOper->Recordset()->RecordCount() == 0) return true;
  ErrSection s(QStringLiteral("Sect. Validate()"));
  bool kept = true;
  s.run([&] {
    if (w == MaskEdBox1 || w == MaskEdBox2 || w == MaskEdBox3) {
      auto* b = static_cast<MaskEdBox*>(w);
      const QString before = b->text();
      VrfApici(*b);
      // The check may alter the text. The field is then marked as changed, so the base class sees
      // the corrected text as an edit.
      if (b->text() != before) b->SetDataChanged(true);
    } else if (w == MaskEdBox4 && MaskEdBox4->DataChanged() && !NumeroNonNegativo(MaskEdBox4)) {
      // A refused number returns before the base class is reached, and the caller learns through
      // the false result that the field is not to be left.
      kept = false;
      return 0;
    }
    ElencoScheda::Lascia(w);
    return 0;
  });
  return kept;
}

// ---- Events --------------------------------------------------------------------------------

bool frmOper::eventFilter(QObject* o, QEvent* e) {
  // The other half of the search: only with CnfRicTab on, when the box loses the focus on the list
  // page.
  if (o == MaskEdBox9 && e->type() == QEvent::FocusOut && CnfRicTab && SSTab1->currentIndex() == 0) {
    CercaInElenco(DatOper, MaskEdBox9, Catalogo::Articoli(), QStringLiteral("CODICE"),
                  [](db::Connection& cn, const QString& t) { return PrimoOperatore(cn, t); });
    // False lets the box handle its own loss of focus; the base class's filter is skipped for this
    // event.
    return false;
  }
  return ElencoScheda::eventFilter(o, e);
}

