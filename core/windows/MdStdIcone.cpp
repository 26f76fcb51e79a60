// The pictures of the tools: icons of the freedesktop theme breeze, set by the
// program so that it looks the same on any desktop, chosen by what each tool does.
#include <QHash>
#include <QIcon>

#include "core/windows/MdCaselle.h"
#include "core/windows/MdFinestre.h"

namespace {

// One map from tool to icon, by meaning. A tool missing here keeps its caption.
const QHash<QString, QString>& mappa() {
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
  };
  return m;
}

}  // namespace

void ImpostaTemaIcone() {
  static bool done = false;
  if (done) return;
  done = true;
  QStringList paths = QIcon::themeSearchPaths();
  if (!paths.contains(QStringLiteral("/usr/share/icons"))) paths.append(QStringLiteral("/usr/share/icons"));
  QIcon::setThemeSearchPaths(paths);
  QIcon::setThemeName(QStringLiteral("breeze"));
}

QString NomeIcona(const QString& tool, const QString& key) {
  const auto& m = mappa();
  auto it = m.constFind(tool + QLatin1Char(',') + key);
  if (it == m.constEnd()) it = m.constFind(tool);
  return it == m.constEnd() ? QString() : *it;
}

QIcon IconaTool(const QString& tool, const QString& key) {
  ImpostaTemaIcone();
  const QString name = NomeIcona(tool, key);
  if (name.isEmpty() || !QIcon::hasThemeIcon(name)) return QIcon();
  return QIcon::fromTheme(name);
}
