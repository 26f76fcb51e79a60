#pragma once
// The report runner: a window that prints, previews or exports a report fills the
// program-wide request (StmpTab, StmpFrm, StmpOrd, StmpPar and a selection), names
// the definition file and an output mode, and calls StampRpt. The runner re-points
// the definition's tables to the company's catalogs and years, feeds it the given
// rows, applies parameters, formulas, the selection and the sorts, and shows the
// preview, prints, exports into the documents folder or prints to the PDF printer.
// Every failure is one message naming the phase reached; the request is emptied.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

#include "platform/forms/DataControl.h"
#include "platform/report/Report.h"

namespace morvo::db {
class Recordset;
}

class frmSttpV;

// Where the report's rows come from.
struct FonteStampa {
  enum Tipo { Nessuna, Controllo, Righe, Finestra };
  Tipo tipo = Nessuna;
  morvo::DataControl* controllo = nullptr;          // Controllo (and modes 11 to 13)
  std::shared_ptr<morvo::db::Recordset> righe, righe2;  // Righe; righe2 in mode 97
  QWidget* finestra = nullptr;                      // mode 98
  static FonteStampa Da(morvo::DataControl* dc) { FonteStampa f; f.tipo = Controllo; f.controllo = dc; return f; }
  static FonteStampa Da(std::shared_ptr<morvo::db::Recordset> rs) { FonteStampa f; f.tipo = Righe; f.righe = std::move(rs); return f; }
};

// Output modes: 0 preview (or print with direct -1); 1, 2, 3 export Word, Excel,
// HTML; 11 to 13 the same from a fresh query of the data control; 20 print to the
// PDF printer; 97 two recordsets; 98 data controls of a window named in StmpTab; 99
// one recordset; plus 100: the definition's optional sections print.
void StampRpt(int modal, int& mode, int direct, const QString& path, const FonteStampa& source, QStringList& tab,
              QStringList& frm, QString& selection, QStringList& ord, QStringList& par);

// A table of a definition as the re-pointing sees it.
struct TabellaRpt {
  QString name, location, catalog;
};
// Re-points the tables by the StmpTab entries (year entries, "-" entries that move a
// table to another catalog and are rewritten in place). `forced` tells whether the
// last entry walked was a "-" entry. `phase` follows the steps.
void RipuntaTabelle(QVector<TabellaRpt>& tables, QStringList& tab, QString& phase, bool& forced);

// The folder exports go to: the shared folder's "Documenti\" in Italy, else "Documents\".
QString CartellaEsportazioni();

// The preview windows the runner left open (the newest last), for the windows that
// wait for them and for tests.
QList<QPointer<frmSttpV>> AnteprimeAperte();

// Shows a PDF the program wrote (a preview drawn page by page rather than run from
// a definition) in the program's own preview window, as the reports are shown: no
// program of the desktop is needed. False when the file cannot be read as a PDF.
bool AnteprimaPdf(const QString& localFile);

// A picture a definition names: from the reports folder, or a path from a field, as a
// local path; empty when it leads outside the installation's folders.
QString ImmagineStampa(const QString& file, bool fromField);

// Empties the four request arrays (30, 30, 30 and 10 entries).
void SvuotaRichiesta();
