// What every window takes from the main window: the main window itself, the
// pictures of the tools (icons of the freedesktop theme breeze, set by the program
// so that it looks the same on any desktop, chosen by what each tool does, or the
// installation's own pictures of the image lists), the year combos, the exit question.
#include "core/windows/MdFinestre.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QIcon>
#include <QLabel>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdRete.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MsgBox.h"

namespace {

// One map from tool to icon, by meaning. A tool missing here keeps its caption.
const QHash<QString, QString>& mappa() {
  // Built at the first call and shared afterwards. A key is a tool name, or "tool,key" where one
  // name needs different icons, and must match letter by letter, accents and dots included. If a
  // key were entered twice, the later icon would replace the earlier one.
  static const QHash<QString, QString> m{
      // Working on records and lists.
      {QStringLiteral("Crea"), QStringLiteral("document-new")},
      {QStringLiteral("Duplica"), QStringLiteral("edit-copy")},
      {QStringLiteral("Cancella"), QStringLiteral("edit-delete")},
      {QStringLiteral("Ricerca"), QStringLiteral("edit-find")},
      {QStringLiteral("Selez. Articolo"), QStringLiteral("edit-find")},
      {QStringLiteral("Ordina"), QStringLiteral("view-sort-ascending")},
      {QStringLiteral("Ordina,Due"), QStringLiteral("view-sort-ascending-name")},
      {QStringLiteral("Calcola"), QStringLiteral("accessories-calculator")},
      {QStringLiteral("Conferma"), QStringLiteral("dialog-ok")},
      // The confirm of the search dialogs: the search is run.
      {QStringLiteral("Run"), QStringLiteral("system-run")},
      {QStringLiteral("Apre File"), QStringLiteral("document-open")},
      {QStringLiteral("Uscita"), QStringLiteral("application-exit")},
      // Printing and exporting.
      {QStringLiteral("Stampa"), QStringLiteral("document-print")},
      {QStringLiteral("Anteprima"), QStringLiteral("document-print-preview")},
      {QStringLiteral("Exp. Word"), QStringLiteral("x-office-document")},
      {QStringLiteral("Exp. Excel"), QStringLiteral("x-office-spreadsheet")},
      {QStringLiteral("Exp. Html"), QStringLiteral("text-html")},
      {QStringLiteral("Etichette"), QStringLiteral("view-barcode")},
      // What an article has around it.
      {QStringLiteral("S.C."), QStringLiteral("view-financial-list")},
      {QStringLiteral("Listini Q.tà"), QStringLiteral("view-list-details")},
      {QStringLiteral("Codici Vari"), QStringLiteral("tag-new")},
      {QStringLiteral("Listini Cliente"), QStringLiteral("user-group-properties")},
      {QStringLiteral("Fornitori"), QStringLiteral("office-address-book")},
      {QStringLiteral("Situazione"), QStringLiteral("folder-stash")},
      {QStringLiteral("Acquisto +++"), QStringLiteral("wallet-open")},
      {QStringLiteral("Allegati"), QStringLiteral("mail-attachment")},
      {QStringLiteral("DB"), QStringLiteral("database-index")},
      {QStringLiteral("Ultimi P.Vendita"), QStringLiteral("view-history")},
      {QStringLiteral("Diagramma"), QStringLiteral("view-list-tree")},
      {QStringLiteral("D.B."), QStringLiteral("document-print-preview")},
      {QStringLiteral("Scheda Produzione"), QStringLiteral("run-build")},
      {QStringLiteral("Immagine"), QStringLiteral("image-x-generic")},
      {QStringLiteral("Note"), QStringLiteral("view-pim-notes")},
      {QStringLiteral("Other"), QStringLiteral("document-properties")},
      {QStringLiteral("Scheda Disegno"), QStringLiteral("x-office-drawing")},
      {QStringLiteral("CP"), QStringLiteral("view-form")},
      // Supplier conditions and customer price lists.
      {QStringLiteral("Conferma Listino"), QStringLiteral("dialog-ok")},
      {QStringLiteral("Clienti"), QStringLiteral("contact-new")},
      {QStringLiteral("Clienti,Download"), QStringLiteral("document-import")},
      {QStringLiteral("Elimina Listino"), QStringLiteral("edit-delete")},
      {QStringLiteral("Gruppi"), QStringLiteral("user-group-properties")},
      // The main window's tool bars.
      {QStringLiteral("Calendari Produttivi"), QStringLiteral("view-calendar-week")},
      {QStringLiteral("Operatori"), QStringLiteral("system-users")},
      {QStringLiteral("Articoli"), QStringLiteral("package-x-generic")},
      {QStringLiteral("Piani Produttivi"), QStringLiteral("view-calendar-timeline")},
      {QStringLiteral("Pianificazione"), QStringLiteral("view-process-tree")},
      {QStringLiteral("Emiss. Ordini Fornitore"), QStringLiteral("document-send")},
      {QStringLiteral("... Ordini Lavorazione"), QStringLiteral("view-task")},
      {QStringLiteral("Lanci Produttivi"), QStringLiteral("media-playback-start")},
      {QStringLiteral("Rilevamento Tempi"), QStringLiteral("chronometer")},
      {QStringLiteral("... Tempi automatico"), QStringLiteral("chronometer-start")},
      {QStringLiteral("Carico da Produzione"), QStringLiteral("archive-insert")},
      {QStringLiteral("Preventivi Produz."), QStringLiteral("document-edit")},
      {QStringLiteral("Commesse"), QStringLiteral("folder-documents")},
      {QStringLiteral("Liste Prelievo"), QStringLiteral("view-list-text")},
      {QStringLiteral("Schede-Bolle Lav."), QStringLiteral("view-file-columns")},
      {QStringLiteral("Ordini Cliente"), QStringLiteral("view-calendar-list")},
      {QStringLiteral("Ordini Fornitore"), QStringLiteral("mail-send")},
      {QStringLiteral("Scadenzario Ordini Cliente"), QStringLiteral("view-calendar-upcoming-events")},
      {QStringLiteral("Scadenzario Ordini Fornitore"), QStringLiteral("view-calendar-tasks")},
      {QStringLiteral("Analisi dei Centri"), QStringLiteral("office-chart-bar")},
      {QStringLiteral("... Lanci Prod."), QStringLiteral("view-statistics")},
      {QStringLiteral("... Operatori"), QStringLiteral("office-chart-pie")},
      {QStringLiteral("Situazione Articolo"), QStringLiteral("office-chart-area")},
      {QStringLiteral("Impegni degli Articoli"), QStringLiteral("view-calendar-day")},
      {QStringLiteral("Diagrammi"), QStringLiteral("office-chart-line")},
      {QStringLiteral("Calcolatrice"), QStringLiteral("accessories-calculator")},
      {QStringLiteral("Non Conformità e Reclami"), QStringLiteral("dialog-warning")},
      {QStringLiteral("Analisi NC ..."), QStringLiteral("office-chart-bar")},
      {QStringLiteral("Customer Satisfaction"), QStringLiteral("face-smile")},
      {QStringLiteral("Anagrafica ..."), QStringLiteral("tool-measure")},
      // Work centres, work sheets, operators.
      {QStringLiteral("Scarica"), QStringLiteral("archive-remove")},
      {QStringLiteral("Work Center"), QStringLiteral("list-add")},
      {QStringLiteral("Delete"), QStringLiteral("edit-delete")},
      {QStringLiteral("Foto"), QStringLiteral("camera-photo")},
      {QStringLiteral("Cod.Cli."), QStringLiteral("contact-new")},
      {QStringLiteral("Operators"), QStringLiteral("system-users")},
      // The quote and order window and its row windows.
      {QStringLiteral("Preventivi"), QStringLiteral("document-edit")},
      {QStringLiteral("Conf. Ord. Cliente"), QStringLiteral("view-task")},
      {QStringLiteral("Rich. Off. Fornitore"), QStringLiteral("mail-message-new")},
      {QStringLiteral("Evasione"), QStringLiteral("go-next")},
      {QStringLiteral("Copia Dominio"), QStringLiteral("folder-network")},
      {QStringLiteral("ImpExpDoc"), QStringLiteral("document-export")},
      {QStringLiteral("ImpExpDoc1"), QStringLiteral("document-import")},
      {QStringLiteral("Cli."), QStringLiteral("user-identity")},
      {QStringLiteral("For."), QStringLiteral("office-address-book")},
      {QStringLiteral("Altre Sedi"), QStringLiteral("go-home")},
      {QStringLiteral("Altra Destinazione"), QStringLiteral("mark-location")},
      {QStringLiteral("Dati Trasp."), QStringLiteral("package")},
      {QStringLiteral("Dati Cont."), QStringLiteral("view-financial-account")},
      {QStringLiteral("Scadenz."), QStringLiteral("view-calendar-upcoming-days")},
      {QStringLiteral("Altro"), QStringLiteral("document-properties")},
      {QStringLiteral("Spazio"), QStringLiteral("list-add")},
      {QStringLiteral("Dettaglio Riga"), QStringLiteral("document-preview")},
      {QStringLiteral("Inverti Q.tà"), QStringLiteral("edit-undo")},
      {QStringLiteral("FatturaElettronica"), QStringLiteral("document-sign")},
      {QStringLiteral("Stampa Disp."), QStringLiteral("document-print")},
      {QStringLiteral("Disponib."), QStringLiteral("view-list-details")},
      {QStringLiteral("Tracciabilità"), QStringLiteral("view-list-tree")},
      {QStringLiteral("Modifica"), QStringLiteral("document-edit")},
      {QStringLiteral("Accounting"), QStringLiteral("view-financial-list")},
      // Production sheets.
      {QStringLiteral("Neww"), QStringLiteral("document-new")},
      {QStringLiteral("Cancc"), QStringLiteral("edit-delete")},
      {QStringLiteral("Distinta base"), QStringLiteral("view-list-tree")},
      {QStringLiteral("Customer"), QStringLiteral("contact-new")},
      {QStringLiteral("Item1"), QStringLiteral("format-fill-color")},
      // The bill-of-materials editor.
      {QStringLiteral("Crea Distinta"), QStringLiteral("document-new")},
      {QStringLiteral("Componenti"), QStringLiteral("view-list-details")},
      {QStringLiteral("Export"), QStringLiteral("document-export")},
      {QStringLiteral("Gantt"), QStringLiteral("view-calendar-timeline")},
      {QStringLiteral("Store"), QStringLiteral("list-add")},
      {QStringLiteral("Space"), QStringLiteral("edit-table-insert-row-above")},
      // Batch runs: the selection, the simulation, the run.
      {QStringLiteral("Seleziona"), QStringLiteral("edit-select")},
      {QStringLiteral("Annulla"), QStringLiteral("edit-undo")},
      {QStringLiteral("Not"), QStringLiteral("list-remove")},
      {QStringLiteral("Simulazione"), QStringLiteral("view-preview")},
      {QStringLiteral("Monitor"), QStringLiteral("utilities-system-monitor")},
      {QStringLiteral("Esegue"), QStringLiteral("system-run")},
      {QStringLiteral("PathFile"), QStringLiteral("document-open")},
      // The rows of time recording: the next and the previous.
      {QStringLiteral("dbDown"), QStringLiteral("go-down")},
      {QStringLiteral("dbUp"), QStringLiteral("go-up")},
  };
  return m;
}

}  // namespace

// Prepares the icon theme for the whole program, once. IconaTool calls it before each look-up, so
// no window has to call it first; the flag makes the later calls cost nothing and leaves alone a
// theme name set afterwards.
void ImpostaTemaIcone() {
  static bool done = false;
  if (done) return;
  done = true;
  // setThemeSearchPaths replaces the whole list, so the present paths are read and extended;
  // passing the new folder alone would lose the platform's own and the built-in resource path.
  QStringList paths = QIcon::themeSearchPaths();
  if (!paths.contains(QStringLiteral("/usr/share/icons"))) paths.append(QStringLiteral("/usr/share/icons"));
  QIcon::setThemeSearchPaths(paths);
  QIcon::setThemeName(QStringLiteral("breeze"));
}

// The pair is tried before the plain name: "Clienti" with key "Download" gives document-import,
// while "Clienti" with a key the map does not pair with it falls back to contact-new. An empty key
// makes the first look-up search "Clienti," with its trailing comma, which is not in the map, so
// the plain name decides.
QString NomeIcona(const QString& tool, const QString& key) {
  const auto& m = mappa();
  auto it = m.constFind(tool + QLatin1Char(',') + key);
  if (it == m.constEnd()) it = m.constFind(tool);
  return it == m.constEnd() ? QString() : *it;
}

QIcon IconaTool(const QString& tool, const QString& key) {
  ImpostaTemaIcone();
  const QString name = NomeIcona(tool, key);
  // An unmapped tool and an icon the installed theme lacks both give a null icon. The callers test
  // for it, to try another source or to leave the caption showing.
  if (name.isEmpty() || !QIcon::hasThemeIcon(name)) return QIcon();
  return QIcon::fromTheme(name);
}

using namespace morvo;

namespace {

// Splits an entry "tool,key".
void splitEntry(const QString& entry, QString& name, QString& key) {
  // The cut is at the first comma: "Clienti,Download" gives the name "Clienti" and the key
  // "Download", "Stampa" gives an empty key, and further commas stay inside the key.
  const qsizetype c = entry.indexOf(QLatin1Char(','));
  name = c < 0 ? entry : entry.left(c);
  key = c < 0 ? QString() : entry.mid(c + 1);
}

// A label shows the picture at 24 by 24 in place of its text, a button takes it as its icon, and
// any other widget as its window icon. A null control fails both casts and the last test, so
// nothing happens.
void setPicture(QWidget* control, const QIcon& icon) {
  if (auto* l = qobject_cast<QLabel*>(control))
    l->setPixmap(icon.pixmap(24, 24));
  else if (auto* b = qobject_cast<QAbstractButton*>(control))
    b->setIcon(icon);
  else if (control)
    control->setWindowIcon(icon);
}


}  // namespace

// Looks the main window up at each call instead of keeping a pointer. The result is null when no
// window is registered under that name or when it is not a MainFrame, so callers must test it.
MainFrame* Zero() { return dynamic_cast<MainFrame*>(CollForm.Find(QStringLiteral("Zero"))); }

namespace {
// The image set of a picture request: set 9 takes it from the first character of
// the first entry.
ImageList* imageSetOf(QStringList& tlbCapt, int& set) {
  // With set 9 the entry "2Stampa,x" gives set 2 and becomes "Stampa,x". Both changes are made in
  // the caller's variables. A first character that is not a digit is removed as well and gives set
  // 0.
  if (set == 9 && !tlbCapt.isEmpty() && !tlbCapt[0].isEmpty()) {
    set = tlbCapt[0].left(1).toInt();
    tlbCapt[0] = tlbCapt[0].mid(1);
  }
  MainFrame* main = Zero();
  // The throw is caught by the section of the calling ActBarIco, which reports it and returns
  // false. A leading digit has already been taken off the first entry by then.
  if (!main) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ActBarIco"), QStringLiteral("No main window"));
  return main->ImageSet(set);
}
}  // namespace

bool ActBarIco(ActiveBar& bar, const QString& band, QStringList& tlbCapt, int& set) {
  // The trail is composed before the set is changed, so a report shows the number the caller
  // passed, such as 103, and not the 3 it is reduced to.
  ErrSection s(QStringLiteral("Sect. ActBarIco() [%1]").arg(set));
  return s.run([&] {
           bool noBand = false;
           // 100 is an offset meaning "search all bands": 103 asks for image set 3 with no band
           // given. It comes off before imageSetOf runs, so that 109 is still recognised as set 9.
           // The caller's variable keeps the reduced number, and a second call with it would look
           // in a single band.
           if (set >= 100) {
             set -= 100;
             noBand = true;
           }
           ImageList* list = imageSetOf(tlbCapt, set);
           Band* b = noBand ? nullptr : bar.Bands(band.isEmpty() ? QStringLiteral("Principale") : band);
           // At most ten entries are used, and the first empty one ends the list even when others
           // follow it.
           for (int i = 0; i < tlbCapt.size() && i < 10 && !tlbCapt[i].isEmpty(); ++i) {
             QString name, key;
             splitEntry(tlbCapt[i], name, key);
             Tool* t = nullptr;
             if (b) {
               t = b->Tools(name);
             } else {
               // Find gives null for a band without the tool, so the search moves on, and the
               // first band that has the name wins. When none has it the throw below ends the run:
               // tools already done keep their pictures, later entries are not reached.
               for (Band* any : bar.bands())
                 if ((t = any->Find(name))) break;
               if (!t) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ActBarIco"), ErrorText(ERR_INVALID_CALL) + QStringLiteral(" (") + name + QLatin1Char(')'));
             }
             // A picture of the installation's own, or the theme's icon for what the
             // tool does; with neither the tool shows its caption.
             QIcon icon = list->FileImage(key);
             if (icon.isNull()) icon = IconaTool(name, key);
             t->SetIcon(icon);
             // Entries after the first are emptied in the caller's list once used, so a shorter
             // list written into it later is not followed by old names. The first entry stays.
             if (i > 0) tlbCapt[i].clear();
           }
           // The layout is worked out again for sets 0 to 2 with a known band, using the set
           // number left after any offset or leading digit was removed. In the other cases the bar
           // keeps its layout until the caller recalculates it.
           if (b && set < 3) bar.RecalcLayout();
           return 0;
         }) == 0;
}

// The same request for a single control. All the entries act on that one control, so the last
// entry that yields a picture is the one seen. The offset of 100 has no meaning here: the set
// number goes to the main window as it is.
bool ActBarIco(QWidget* control, QStringList& tlbCapt, int& set) {
  ErrSection s(QStringLiteral("Sect. ActBarIco() [%1]").arg(set));
  return s.run([&] {
           ImageList* list = imageSetOf(tlbCapt, set);
           for (int i = 0; i < tlbCapt.size() && i < 10 && !tlbCapt[i].isEmpty(); ++i) {
             QString name, key;
             splitEntry(tlbCapt[i], name, key);
             // A picture of the installation's own, or the theme's icon for what the
             // control does; the lights and marks (sets 5, 15, 16) are drawn when
             // neither has them, other controls keep their caption.
             QIcon icon = list->FileImage(key);
             if (icon.isNull()) icon = IconaTool(name, key);
             if (icon.isNull() && (set == 5 || set == 15 || set == 16)) icon = list->ListImage(key);
             // With no picture found the control is left untouched, so a picture from an earlier
             // call stays.
             if (!icon.isNull()) setPicture(control, icon);
             if (i > 0) tlbCapt[i].clear();
           }
           return 0;
         }) == 0;
}

namespace {
QString workingYear() {
  // DataLav read as day-month-two-digit year; the combo lists four-digit years.
  const int yy = DataLav.right(2).toInt();
  // Two-digit years below 50 belong to 2000 and the others to 1900: 24 gives 2024, 49 gives 2049,
  // 50 gives 1950 and 97 gives 1997. An empty DataLav reads as 0 and gives 2000.
  return QString::number(yy < 50 ? 2000 + yy : 1900 + yy);
}
}  // namespace

int ActBarAnn(ActiveBar& bar, const QString& band, const QString& tool, const QStringList& years) {
  // An empty list is not an error: the tool keeps its items and the caller gets 0, the same value
  // as after a successful fill.
  if (years.isEmpty() || years.first().isEmpty()) return 0;
  Tool* t = bar.Bands(band)->Tools(tool);
  const QString wy = workingYear();
  int pos = -1;
  for (int i = 0; i < years.size() && i < 10 && !years[i].isEmpty(); ++i) {
    t->AddItem(years[i]);
    // Comparing the last two digits as well lets a list of short years match: with a working year
    // of 2024 both "2024" and "24" are taken. If several entries match, the last one is selected.
    if (years[i] == wy || years[i].right(2) == DataLav.right(2)) pos = i;
  }
  if (t->ListCount() == 0) {
    MsgBox(DizionMsg(411) + QStringLiteral(" (ActBarAnn)"), vbInformation);
    return -1;
  }
  // Without a matching year the position is still -1, meaning no item, so the combo does not show
  // a year other than the working one.
  t->SetListIndex(pos);
  return 0;
}

int ActBarAnn(QComboBox* combo, const QStringList& years) {
  if (years.isEmpty() || years.first().isEmpty()) return 0;
  const QString wy = workingYear();
  int pos = -1;
  for (int i = 0; i < years.size() && i < 10 && !years[i].isEmpty(); ++i) {
    combo->addItem(years[i]);
    // The position is counted in the combo and not in the list, because items it already held come
    // first: with two items present, the first year added has index 2.
    if (years[i] == wy || years[i].right(2) == DataLav.right(2)) pos = combo->count() - 1;
  }
  if (combo->count() == 0) {
    MsgBox(DizionMsg(411) + QStringLiteral(" (ActBarAnn)"), vbInformation);
    return -1;
  }
  // Needed even when no year matched: a QComboBox filled from empty normally selects its first
  // item by itself, and -1 takes that selection away.
  combo->setCurrentIndex(pos);
  return 0;
}

// Returns true when the user confirms leaving. The tag "END" asks in fixed words chosen by the
// installation's country, so that question does not depend on the dictionary; any other tag takes
// message 129 from it.
bool UscitaPrg(const QString& tag) {
  QString q;
  if (tag == QLatin1String("END"))
    q = CodIso == QLatin1String("IT") ? QStringLiteral("Uscita dal programma?") : QStringLiteral("Exit to the program?");
  else
    q = DizionMsg(129);
  if (MsgBox(q, vbQuestion | vbOKCancel, QStringLiteral("Morvo")) != vbOK) return false;
  // Reached after OK alone, and before the caller learns of it; a refusal has returned above
  // without touching the network pause.
  PausaRete(2, 0);
  return true;
}
