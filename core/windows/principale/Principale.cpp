/*
 * Builds the main frame, routes a click on a bar tool to the action registered under the tool's
 * name, and keeps the frame's geometry between runs. Actions sit in one process-wide table filled
 * through RegistraAzione, which ToolClick searches. The constructor only creates the widgets; Load
 * must follow to place the window, attach the bar and start the clock. Closing goes through
 * closeEvent into unload, which stores the geometry, closes the inner windows and, unless Tag is
 * "END", releases the shared connections and recordsets.
 */
#include "core/windows/principale/Principale.h"
#include "core/windows/principale/IconaMorvo.h"

#include <QGuiApplication>
#include <QScreen>

#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QSettings>

#include "core/engine/Catalogo.h"
#include "core/engine/MdInterruttori.h"
#include "core/engine/MdConn.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdRete.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/engine/MdDiz.h"
#include "core/windows/principale/BarraPrincipale.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdFinestre.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

#include <QTime>

using namespace morvo;

namespace {

struct Comando {
  Principale::Azione action;
  bool disables = true;
};

// The table is built at the first call, so a registration made during another file's static
// initialisation already finds it constructed.
QHash<QString, Comando>& azioni() {
  static QHash<QString, Comando> a;
  return a;
}

// Every tool name of the dispatch table, in its order of comparison.
const QStringList& tabella() {
  // Names are compared whole, case included: an entry must equal both the tool's name and the name
  // given to RegistraAzione, or the command counts as missing.
  static const QStringList t{
      "Calendari Produttivi", "Barcode", "Stampa", "Configura Etichette", "Distinte Basi", "Schede di Lavoro",
      "Centri di Lavoro", "Operatori", "Ordini Cliente", "Ordini Fornitore", "Scadenzario Ordini Cliente",
      "Scadenzario Ordini Fornitore", "Stati Lavorazione", "Listini Speciali", "Matricole, ...", "Tipo Chiamate",
      "Tipologie LP", "Auto-Fatture", "Articoli", "MorvoProd1", "Piani Produttivi", "Pianificazione",
      "Emiss. Ordini Fornitore", "... Ordini Lavorazione", "Lanci Produttivi", "Rilevamento Tempi",
      "... Tempi automatico", "Carico da Produzione", "Fabbisogno Prelievo", "Movimenti", "Preventivi Produz.",
      "Commesse", "Liste Prelievo", "Rilevamento Tempi Commesse", "... Tempi +++Commesse", "Elenco ...",
      "Schede-Bolle Lav.", "Operatori - Badge, Barcode", "Importazione Distinte Basi", "Elab. Distinte Basi",
      "Genera Commesse/Carichi Produz.", "Schede Produzione Increm.", "Analisi dei Centri", "... Lanci Prod.",
      "... Operatori", "Analisi Commesse", "Monitor Commesse", "Stampe +++", "Situazione Articolo",
      "Impegni degli Articoli", "Schede Produzione", "BI", "Microsoft Project", "Stampe Varie", "Calcolatrice",
      "MorvoProd2", "mnupelab1", "mnupelab2", "mnupelab3", "Invio Dati", "Ricevi Dati", "Invio Dati2", "Configuraz",
      "Non Conformità e Reclami", "Elenco NC ...", "Analisi NC ...", "RC", "Verifiche Ispettive",
      "Customer Satisfaction", "Suppliers", "Manuale Qualità", "Anagrafica ...", "Manutenzioni e Tarature",
      "Piani di Manutenzione", "Funzioni Aziendali", "Tipo NC", "Cause NC", "Barra principale", "Barra analisi",
      "Barra qualità", "Sistemazioni", "Utenti e Password", "Imposta Stampante", "Imposta Moduli", "Import/Export",
      "Elaborazione", "Configura", "Manuale d'uso", "Manuale commesse", "Morvo su Web", "Aggiornamenti su Web",
      "Info su Morvo ...", "SB2", "Uscita", "Ultimi Prezzi Vendita", "Richiesta Supporto"};
  return t;
}

// A stored position, or its default when it is missing or no number.
int setting(QSettings& s, const char* key, int def) {
  bool ok = false;
  const int v = s.value(QLatin1String(key)).toString().toInt(&ok);
  return ok ? v : def;
}

// Load divides by this and unload multiplies, so whole pixels survive the round trip: 800 is
// stored as 12000 and read back as 800. The default 6500 gives 433.
constexpr int kTwips = 15;  // twips a pixel

}  // namespace

// qobject_cast also turns a registered window of another class into nullptr, so the result needs a
// test before use.
Principale* FinestraPrincipale() { return qobject_cast<Principale*>(CollForm.Find(QStringLiteral("Zero"))); }

Principale::Principale(QWidget* parent)
    : QMainWindow(parent),
      IL_STAT(QStringLiteral("IL_STAT")),
      IL_DOC(QStringLiteral("IL_DOC")),
      IL_BODY(QStringLiteral("IL_BODY")),
      IL_TLB(QStringLiteral("IL_TLB")),
      IL_LOG(QStringLiteral("IL_LOG")),
      IL_ALA(QStringLiteral("IL_ALA")),
      IL_TCK(QStringLiteral("IL_TCK")) {
  setObjectName(QStringLiteral("Principale"));
  // The windows inside take the frame's picture.
  setWindowIcon(IconaMorvo());
  MdiArea = new QMdiArea(this);
  MdiArea->setObjectName(QStringLiteral("MdiArea"));
  setCentralWidget(MdiArea);
  ActiveBarPrc = new ActiveBar(this, QStringLiteral("ActiveBarPrc"));
  CreaBarraPrincipale(*ActiveBarPrc);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setMaximumWidth(160);
  ProgressBar1->setTextVisible(false);
  // Hidden here, the box still holds the state that PlacementOption turns into 1 or 0.
  Check1 = new QCheckBox(QStringLiteral("risoluzione schermo"), this);
  Check1->setObjectName(QStringLiteral("Check1"));
  Check1->hide();
  connect(ActiveBarPrc, &ActiveBar::ToolClick, this, &Principale::ToolClick);
  // The timer stays stopped until Load, when the bar has been attached.
  Orologio = new QTimer(this);
  Orologio->setObjectName(QStringLiteral("Orologio"));
  Orologio->setInterval(1000);
  connect(Orologio, &QTimer::timeout, this, &Principale::AggiornaOrologio);
}

void Principale::AggiornaOrologio() {
  Tool* t = ActiveBarPrc->FindTool(QStringLiteral("zStatusBar"), QStringLiteral("SB3"));
  if (!t) return;
  const QString now = Format(QTime::currentTime(), CodIso == QLatin1String("US") ? QStringLiteral("hh:mm AM/PM") : QStringLiteral("hh:mm"));
  // The timer fires each second but the text changes once a minute, so the other ticks leave the
  // bar untouched.
  if (t->Caption() != now) t->SetCaption(now);
}

Principale::~Principale() = default;

// The pointer refers to a member of this window and is valid only as long as the window lives. Set
// 12 becomes 2 and gives IL_BODY; 7, 9 and 17 raise ERR_SUBSCRIPT.
ImageList* Principale::ImageSet(int set) {
  ImageList* lists[] = {&IL_STAT, &IL_DOC, &IL_BODY, &IL_TLB, &IL_LOG, &IL_ALA, &IL_TCK};
  if (set >= 10 && set <= 16) set -= 10;
  if (set < 0 || set > 6) throw MorvoError(ERR_SUBSCRIPT, QStringLiteral("Principale"), ErrorText(ERR_SUBSCRIPT));
  return lists[set];
}

void Principale::Load() {
  QSettings s(QStringLiteral("MorvoERP"), QStringLiteral("MorvoERP"));
  s.beginGroup(QStringLiteral("Settings"));
  const int left = setting(s, "MainLeft", 1000), top = setting(s, "MainTop", 1000);
  const int width = setting(s, "MainWidth", 6500), height = setting(s, "MainHeight", 6500);
  setGeometry(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
  // A first start, with no size of its own yet, and a window left maximised open
  // maximised: the menus, the tool bars and the status bar all show.
  bool sized = false;
  // setting() hides a missing or unreadable width behind its default, so the value is read again
  // just for the ok flag.
  s.value(QStringLiteral("MainWidth")).toString().toInt(&sized);
  // A size kept from before that cannot show the bars (the old default, 433 x 433) is
  // no size of the user's.
  const bool small = width / kTwips < 800 || height / kTwips < 600;
  // A stored 12000 x 9000 twips is 800 x 600 pixels and is kept, leaving the choice to MainMax; a
  // width of 11999 gives 799 and counts as small.
  if (!sized || small || s.value(QStringLiteral("MainMax")).toString() == QLatin1String("1")) {
    // Where no window manager maximises, the window still covers the screen.
    if (!sized || small)
      if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
  }
  ActiveBarPrc->Bands(QStringLiteral("zPrincipale"))->Tools(QStringLiteral("PB"))->SetCustom(ProgressBar1);
  ActiveBarPrc->Attach(this);
  Orologio->start();
}

// The tool-tip wins when it has text and either CodIso is not "IT" or DizUtente is not "Default".
// With "IT" and "Default" the caption is used even if a tool-tip exists.
QString Principale::TestoTool(const Tool* tool) {
  if (!tool->ToolTipText().isEmpty() && (CodIso != QLatin1String("IT") || DizUtente != QLatin1String("Default")))
    return tool->ToolTipText();
  return tool->Caption();
}

// A second registration under the same name replaces the first. No window is needed, so commands
// can be wired before the frame exists.
void Principale::RegistraAzione(const QString& toolName, Azione action, bool disables) {
  azioni().insert(toolName, Comando{std::move(action), disables});
}

void Principale::CancellaAzioni() { azioni().clear(); }

bool Principale::ComandoRegistrato(const QString& toolName) { return azioni().contains(toolName); }

QStringList Principale::ComandiMancanti() const {
  QStringList out;
  for (const QString& n : tabella())
    if (!azioni().contains(n)) out.append(n);
  return out;
}

// Tools are only switched off here, never on again, so the actions must be registered before this
// call.
void Principale::DisabilitaComandiMancanti() {
  const QStringList missing = ComandiMancanti();
  // Menu titles open their bands and status panes only show: they stay as they are.
  for (Band* b : ActiveBarPrc->bands()) {
    if (b->kind() == Band::MenuBar || b->kind() == Band::StatusBar) continue;
    for (Tool* t : b->tools())
      if (t->SubBand().isEmpty() && missing.contains(t->Name())) t->SetEnabled(false);
  }
}

namespace {
// Opens a connection with the Ditte catalogue's data and drops it, just to learn whether the
// server answers. The lambda supplies the text for RetryRete, whose result 0 means success.
bool ServerRaggiungibile() {
  const db::ConnectionInfo info = Catalogo::Ditte().info();
  const QString path = Catalogo::Ditte().percorso();
  const int r = RetryRete([&] { ConnessioneCon(info); },
                          [&](const MorvoError& e) {
                            // The three-argument arg() replaces the markers in a single pass, so a
                            // "%2" inside the path is not taken for a marker.
                            return RetryText{QStringLiteral("\n[%1]\n\n%2\n%3").arg(path, e.source(), e.description()), false, false};
                          });
  SetMousePointer(vbDefault);
  return r == 0;
}
}  // namespace

void Principale::ToolClick(Tool* tool) {
  try {
    const QString text = TestoTool(tool);
    const QString name = tool->Name();
    auto it = azioni().constFind(name);
    if (it == azioni().constEnd()) {
      // A name without command (a bar button without action) is disabled, a pane is not.
      if (!tabella().contains(name) && !name.startsWith(QLatin1String("SB"))) tool->SetEnabled(false);
      // A name of the table without an action also ends here, still enabled; greying those is the
      // work of DisabilitaComandiMancanti.
      return;
    }
    // Copied, not referenced: an action that registers or clears commands would invalidate the
    // iterator while its own function is still running.
    const Comando c = *it;
    // A window opens only on a server that answers: a server gone away under the
    // open program meets the retry rule of every statement (the silent retries, then
    // question 232), and the command stays usable when the user gives up.
    if (c.disables && !name.startsWith(QLatin1String("SB")) && !ServerRaggiungibile()) return;
    // The tool is used again after the action returns 0, so an action must not delete it.
    const int result = c.action(this, tool, text);
    // Disabled after a window opened; a refused or failed opening leaves it usable.
    if (c.disables && result == 0 && !name.startsWith(QLatin1String("SB"))) tool->SetEnabled(false);
  } catch (const MorvoError& e) {
    if (e.number() == 384) MdiArea->cascadeSubWindows();
    VisErr(e);
  }
}

// The check mark of the tool is the state: it is flipped first and the band's visibility follows
// it. Only "Barra principale" is also stored, in CnfBarraPuls and the BARRAPULS field; the other
// two last for the run.
void Principale::ElabBarra(const QString& toolName) {
  ErrSection s(QStringLiteral("Sect. ElabBarra()"));
  SetMousePointer(vbHourglass);
  s.run([&] {
    Tool* t = ActiveBarPrc->Bands(QStringLiteral("Impostazioni"))->Tools(toolName);
    t->SetChecked(!t->Checked());
    const bool on = t->Checked();
    QString band;
    if (toolName == QLatin1String("Barra principale")) {
      CnfBarraPuls = on;
      band = QStringLiteral("zToolbar1");
    } else if (toolName == QLatin1String("Barra analisi")) {
      band = QStringLiteral("zToolbarA");
    } else {
      // Every name other than the two tested above lands here, not just "Barra qualità".
      band = QStringLiteral("zToolbarQ");
    }
    ActiveBarPrc->Bands(band)->SetVisible(on);
    ActiveBarPrc->RecalcLayout();
    if (toolName == QLatin1String("Barra principale")) {
      std::shared_ptr<db::Connection> cn;
      std::shared_ptr<db::Recordset> rs;
      QString path = Catalogo::Produz().percorso();
      CondizioneSql q = BarraPulsanti();
      // Without a row to update nothing is written, and the bar still keeps its new visibility for
      // this run.
      if (ApriDBAdo(nullptr, nullptr, path, q.sql, cn, rs, q.params) == 0 && rs->RecordCount() > 0) {
        int mode = 1;
        AggRecAdo(mode, *rs, QStringLiteral("BARRAPULS"), on ? 1 : 0);
      }
      DoEvents();
    }
    SetMousePointer(vbDefault);
    return 0;
  });
}

// close() delivers the close event before it returns, so the flag needs to be lowered only around
// that call. The result is false when the event was ignored.
bool Principale::Chiudi(bool ask) {
  askOnClose_ = ask;
  const bool closed = close();
  askOnClose_ = true;
  return closed;
}

// Once unload has run, a further close event is accepted without asking again.
void Principale::closeEvent(QCloseEvent* e) {
  if (askOnClose_ && !unloaded_) {
    if (MsgBox(DizionMsg(129), vbQuestion | vbOKCancel, QStringLiteral("Morvo")) != vbOK) {
      e->ignore();
      return;
    }
  }
  unload();
  e->accept();
}

// MinimPrinc is set on minimising but cleared only when the window is active and not minimised, so
// restoring it without activation leaves the flag true.
void Principale::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange && isMinimized()) MinimPrinc = true;
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !isMinimized()) MinimPrinc = false;
}

// The inner windows are closed before the connections are released, since they may still use them
// while closing.
void Principale::unload() {
  if (unloaded_) return;
  // Set before DoEvents below, which can deliver another close event and lead back here.
  unloaded_ = true;
  // A minimised window stores nothing, so the values of the earlier run stay in place.
  if (!isMinimized()) {
    QSettings s(QStringLiteral("MorvoERP"), QStringLiteral("MorvoERP"));
    s.beginGroup(QStringLiteral("Settings"));
    // A maximised window keeps the size it had before, for when it is restored.
    const QRect g = isMaximized() ? normalGeometry() : geometry();
    s.setValue(QStringLiteral("MainMax"), isMaximized() ? QStringLiteral("1") : QStringLiteral("0"));
    s.setValue(QStringLiteral("MainLeft"), QString::number(g.left() * kTwips));
    s.setValue(QStringLiteral("MainTop"), QString::number(g.top() * kTwips));
    s.setValue(QStringLiteral("MainWidth"), QString::number(g.width() * kTwips));
    s.setValue(QStringLiteral("MainHeight"), QString::number(g.height() * kTwips));
  }
  DoEvents();
  MdiArea->closeAllSubWindows();
  if (Tag == QLatin1String("END")) return;
  // The connections of the whole run and the dictionary go with the program.
  ConnDitte.reset();
  // The Rs handles are reset ahead of the Conn handle that follows them, so that no recordset is
  // kept here after its connection is given up.
  RsMovFisc.reset();
  RsMovvFisc.reset();
  ConnMagFisc.reset();
  RsDizForm.reset();
  RsDizMsg.reset();
  RsDizMemo.reset();
  ConnDiz.reset();
  // Must change together with the dictionary handles above, or the flag would claim an open
  // dictionary.
  DizAperto = false;
}
