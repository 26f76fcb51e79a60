/*
 * Runs report definitions to a preview window, a printer, a PDF or an export, and shows finished
 * PDFs in the same kind of window. StampRpt settles the rows (recordsets handed in, or database
 * tables moved by RipuntaTabelle), fills one RunInput, lets a Runner turn it into a Document and
 * sends that to one output. phase follows the stages so that an error message can name the one
 * reached. Open previews sit in one shared list that AnteprimeAperte hands out. mode is input and
 * working state at once: branches lower it or set it to 0, and later steps and the caller see the
 * new value.
 */
#include "printing/windows/MdStampRpt.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include "core/engine/Catalogo.h"
#include "core/engine/MdConn.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/report/Export.h"
#include "platform/report/PaginePdf.h"
#include "platform/report/Render.h"
#include "platform/sys/Log.h"
#include "platform/sys/Paths.h"
#include "printing/windows/MdStampanti.h"
#include "printing/windows/frmSttpV.h"

using namespace morvo;

namespace {

// One list for the whole program, created at first use. It does not own the windows: a QPointer
// turns null by itself when its window is deleted, so readers must expect null entries.
QList<QPointer<frmSttpV>>& previews() {
  static QList<QPointer<frmSttpV>> l;
  return l;
}

// A year entry of the request is exactly two digits, such as "24"; endsInTwoDigits finds the same
// year at the end of a table name, as in "TBART24".
bool twoDigits(const QString& e) { return e.size() == 2 && e.at(0).isDigit() && e.at(1).isDigit(); }
bool endsInTwoDigits(const QString& s) {
  return s.size() >= 2 && s.at(s.size() - 1).isDigit() && s.at(s.size() - 2).isDigit();
}
bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// "name+value" entries from 0 until the first empty one; entries without "+" are ignored.
QVector<QPair<QString, QString>> entries(const QStringList& list) {
  QVector<QPair<QString, QString>> out;
  for (const QString& e : list) {
    if (e.isEmpty()) break;
    // The split is at the first "+", so a value may hold more of them: "NOTE+A+B" gives NOTE and
    // "A+B". An entry starting with "+" gives an empty name, which the sorts rely on.
    const qsizetype p = e.indexOf(QLatin1Char('+'));
    if (p < 0) continue;
    out.append({e.left(p), e.mid(p + 1)});
  }
  return out;
}

// A quoted text whose own quotes are all doubled ('O''BRIEN') is one literal already.
bool letteraleCompleto(const QString& v) {
  if (v.size() < 2 || !v.startsWith(QLatin1Char('\'')) || !v.endsWith(QLatin1Char('\''))) return false;
  for (qsizetype i = 1; i < v.size() - 1; ++i) {
    if (v[i] != QLatin1Char('\'')) continue;
    // A quote must be followed by its twin before the closing quote. In 'O''BRIEN' the pair is
    // stepped over and the text passes; in 'O'BRIEN' the quote before B stands alone and it fails.
    if (i + 1 >= v.size() - 1 || v[i + 1] != QLatin1Char('\'')) return false;
    ++i;
  }
  return true;
}

// Inside a quoted text an apostrophe after the first character that is not the last
// becomes the typographic one, so the text stays one quoted text; a literal with its
// quotes doubled stays as the caller wrote it.
QString apostrofo(const QString& v) {
  if (v.size() <= 2) return v;
  if (letteraleCompleto(v) && v.contains(QStringLiteral("''"))) return v;
  // The search starts at 1 to pass over the opening quote, and a hit on the last character is the
  // closing one. 'O'BRIEN' has its hit at 2, so that character is replaced.
  const qsizetype p = v.indexOf(QLatin1Char('\''), 1);
  if (p < 0 || p == v.size() - 1) return v;
  QString r = v;
  r[p] = QChar(0x2019);
  return r;
}

// Built anew at each call from the current path settings, so a changed folder counts at once.
// Blank settings and folders that do not exist are left out, because canonicalFilePath gives an
// empty text for them.
QStringList installationRoots() {
  QStringList roots;
  for (const QString* r : {&PathRoot, &PathAltro, &PathDitta, &PathImmag, &PathCondiv, &PathStampe, &PathDocGen,
                           &PathDocOrd, &PathDocPrd}) {
    if (r->trimmed().isEmpty()) continue;
    const QString real = QFileInfo(sys::LocalPath(r->trimmed())).canonicalFilePath();
    if (!real.isEmpty()) roots << real;
  }
  return roots;
}

}  // namespace

QString ImmagineStampa(const QString& file, bool fromField) {
  QString win = file.trimmed();
  if (win.isEmpty()) return QString();
  // Absolute means a leading slash or backslash, or a colon in second place as in "C:\X.BMP".
  // Everything else is joined to PathStampe.
  const bool absolute = win.startsWith(QLatin1Char('/')) || win.startsWith(QLatin1Char('\\')) ||
                        (win.size() > 1 && win.at(1) == QLatin1Char(':'));
  if (!absolute) win = PathStampe + win;
  else if (!fromField) return QString();  // a definition names pictures of its own folder only
  // The canonical path has ".." and symbolic links resolved, so the comparison with the roots is
  // made on where the file really is. A picture that does not exist ends here with an empty
  // result.
  const QString real = QFileInfo(sys::LocalPath(win)).canonicalFilePath();
  if (real.isEmpty()) return QString();
  // The added slash makes the match stop at a folder boundary: root /srv/app accepts
  // /srv/app/logo.bmp but not /srv/app2/logo.bmp.
  for (const QString& r : installationRoots())
    if (real == r || real.startsWith(r + QLatin1Char('/'))) return real;
  return QString();
}

bool AnteprimaPdf(const QString& localFile) {
  report::PaginePdf pdf;
  if (!pdf.apri(localFile)) {
    sys::Log(QStringLiteral("AnteprimaPdf [") + localFile + QStringLiteral("] ") + pdf.errore());
    return false;
  }
  // Each page a picture at 150 dpi over the whole page, in twips as a report's.
  report::Document doc;
  doc.name = QFileInfo(localFile).fileName();
  for (int i = 0; i < pdf.pagine(); ++i) {
    const QSizeF pt = pdf.misura(i);
    // A point is 20 twips, so an A4 page of 595 x 842 points becomes 11900 x 16840 twips, while
    // its picture at 150 dpi has 1240 x 1754 pixels.
    const QSize twips(qRound(pt.width() * 20), qRound(pt.height() * 20));
    // The document has one paper size, taken from the first page. Later pages keep their own
    // measure only in the rectangle of their picture.
    if (i == 0) {
      doc.pageWidth = twips.width();
      doc.pageHeight = twips.height();
      doc.landscape = twips.width() > twips.height();
    }
    report::Op op;
    op.kind = report::Op::Image;
    op.rect = QRect(QPoint(0, 0), twips);
    op.image = std::make_shared<QImage>(pdf.disegna(i, (pt * 150.0 / 72.0).toSize()));
    doc.pages.append(report::Page{{op}});
  }
  auto* w = new frmSttpV(qobject_cast<QWidget*>(QApplication::activeWindow()));
  // Closing the window deletes it, which turns its entry in previews() null; nobody else has to
  // free it.
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setWindowTitle(DizionMsg(1195));
  w->Text1->setText(localFile.toLower());
  w->CARViewer1->SetDocument(doc);
  if (AnteprMax) w->setWindowState(Qt::WindowMaximized);
  w->NumTent = 1;
  previews().append(w);
  w->show();
  return true;
}

QList<QPointer<frmSttpV>> AnteprimeAperte() {
  QList<QPointer<frmSttpV>>& l = previews();
  // Entries of windows deleted since the last call are dropped from the shared list itself; the
  // caller then gets a copy, so changing it does not touch the runner's list.
  l.removeAll(nullptr);
  return l;
}

namespace {

// The number pattern with `decimals` decimals; a zero reads "0,00".
QString FormatoDecimali(int decimals) {
  // 2 gives "#,##0.00"; more than six decimals are cut to six, and zero or a negative number gives
  // "#,##0" without a decimal point.
  return decimals > 0 ? QStringLiteral("#,##0.") + QString(qMin(decimals, 6), QLatin1Char('0')) : QStringLiteral("#,##0");
}

// The formats "Prezzo" and "Quantita" of a definition's items: the patterns of the
// configured price and quantity decimals.
void FormatiConfigurati(report::Definition& def) {
  QList<report::Section*> sections{&def.reportHeader, &def.pageHeader, &def.detail, &def.pageFooter, &def.reportFooter};
  // Taken by reference because pointers to the sections are kept for the loop below; a copied
  // group would leave them pointing at something already gone.
  for (report::Group& g : def.groups) sections << &g.header << &g.footer;
  for (report::Section* s : sections)
    for (report::Item& it : s->items) {
      if (it.format.compare(QLatin1String("Prezzo"), Qt::CaseInsensitive) == 0)
        it.format = FormatoDecimali(CnfNumDecD);
      else if (it.format.compare(QLatin1String("Quantita"), Qt::CaseInsensitive) == 0)
        it.format = FormatoDecimali(CnfNumDecQ);
    }
}

}  // namespace

QString CartellaEsportazioni() {
  // The folder is appended directly, so PathCondiv has to end with its separator. The result keeps
  // backslashes for the messages, and StampRpt passes it through LocalPath before writing.
  return PathCondiv + (CodIso == QLatin1String("IT") ? QStringLiteral("Documenti\\") : QStringLiteral("Documents\\"));
}

void SvuotaRichiesta() {
  StmpTab = EmptyTexts(30);
  StmpFrm = EmptyTexts(30);
  StmpOrd = EmptyTexts(30);
  StmpPar = EmptyTexts(10);
}

void RipuntaTabelle(QVector<TabellaRpt>& tables, QStringList& tab, QString& phase, bool& forced) {
  // Not reset between tables: a table whose entries name no year of their own still gets the one
  // read for an earlier table, unless it was cleared below.
  QString year;  // kept from table to table
  forced = false;
  for (TabellaRpt& t : tables) {
    QString cat = t.catalog;
    DefCatalogDB(cat, PathDitta);
    t.catalog = cat;
    phase = QStringLiteral("3.2 DB(s) Table location\n[") + t.catalog + QStringLiteral(" - ") +
            (t.name != t.location ? t.name + QLatin1Char('/') : QString()) + t.location + QLatin1Char(']');
    QString target = t.location;
    for (int i = 0; i < tab.size() && i < 30; ++i) {
      QString e = tab[i];
      if (e.isEmpty()) {
        // An empty first entry is passed over when the second is filled; any other empty entry
        // ends the list.
        if (i == 0 && tab.size() > 1 && !tab[1].isEmpty()) continue;
        break;
      }
      if (twoDigits(e)) {
        year = e;
        continue;
      }
      // Copied before the year may be cleared below: the clearing counts for later entries and
      // tables, while this one still gets the year in force.
      const QString ycur = year;
      bool forcing = false;
      if (e.startsWith(QLatin1Char('-'))) {
        // A "-" entry that does not mention this table's catalog ends the walk for the table; the
        // entries after it are not tried.
        if (!e.contains(QLatin1Char('+')) || !e.contains(t.catalog, Qt::CaseInsensitive)) break;
        // "-AZ1+AZ2+TBART+TBART" loses its first part and stays in the request as
        // "AZ2+TBART+TBART", so the following tables meet it as a plain entry.
        e = e.mid(e.indexOf(QLatin1Char('+')) + 1);
        tab[i] = e;
        forcing = true;
      }
      const qsizetype p = e.indexOf(QLatin1Char('+'));
      if (p < 0) continue;
      const QString dbPart = e.left(p);
      QString c = dbPart;
      DefCatalogDB(c, PathDitta);
      // Both sides have been through DefCatalogDB, so they are compared in the same form. A "-"
      // entry skips this test, since its catalog is the new one and replaces the table's.
      if (!same(c, t.catalog) && !forcing) continue;
      forced = forcing;
      if (forcing) t.catalog = c;
      phase = QStringLiteral("3.3 DB(s) Initial catalog [") + t.catalog + QLatin1Char(']');
      QString n = t.name, l = t.location;
      // The location is matched without its year too, but only when it differs from the name, as
      // with a table used under an alias.
      if (n != l && endsInTwoDigits(l)) l.chop(2);
      // When the name carries no year and the entry before this one, if longer than two
      // characters, starts with another catalog part, the year is forgotten for what follows.
      if (endsInTwoDigits(n)) n.chop(2);
      else if (i != 0 && tab[i - 1].size() > 2 && tab[i - 1].left(p) != dbPart) year.clear();
      // From here the bare name is the target, even if no later entry matches. An entry with a
      // single "+" stops at this, so TBART23 becomes TBART with no year added.
      target = n;
      const QString rest = e.mid(p + 1);
      const qsizetype q = rest.indexOf(QLatin1Char('+'));
      if (q < 0) break;
      const QString mid = rest.left(q);
      // With year 24, the entry "AZ1+TBART+TBART" and table TBART23 in AZ1, the middle part equals
      // the bare name and the target becomes TBART24. A middle part that fits neither name nor
      // location lets the next entry try.
      if (!same(mid, n) && !same(mid, l)) continue;
      target = rest.mid(q + 1) + ycur;
      break;
    }
    phase = QStringLiteral("3.4 DB(s) Table [") + target + QLatin1Char(']');
    // Just targets beginning with TB are written back; for other names the definition's location
    // stays as it was.
    if (!target.isEmpty() && target.startsWith(QLatin1String("TB"), Qt::CaseInsensitive)) t.location = target;
  }
}

namespace {
// The connection a definition's query reads on: the catalog of its first table (the
// companies' when it names none), as the query role.
db::ConnectionInfo LettoreStampa(const QString& catalog) {
  return InfoQuery(catalog.isEmpty() ? Catalogo::Ditte().info() : InfoCatalogo(catalog));
}
}  // namespace

void StampRpt(int modal, int& mode, int direct, const QString& path, const FonteStampa& source, QStringList& tab,
              QStringList& frm, QString& selection, QStringList& ord, QStringList& par) {
  SetMousePointer(vbHourglass);
  // Mode 97 leaves the request to its caller, whatever happens.
  bool keepArrays = mode == 97;
  auto empty = [&] {
    if (keepArrays) return;
    tab = EmptyTexts(30);
    frm = EmptyTexts(30);
    ord = EmptyTexts(30);
    par = EmptyTexts(10);
  };
  const bool exportMode = (mode >= 1 && mode <= 3) || (mode >= 11 && mode <= 13);
  if (exportMode) {
    const int a = MsgBox(DizionMsg(580) + QStringLiteral("\n\n[ ") + CartellaEsportazioni() + QStringLiteral(" ]"),
                         vbYesNo | vbExclamation | vbDefaultButton2, kProgramTitle);
    if (a != vbYes) {
      SetMousePointer(vbDefault);
      // Stale entries would reach the next run otherwise.
      if (mode != 97) empty();
      return;
    }
  }
  QString phase;
  std::shared_ptr<db::Recordset> exportRs;
  QPointer<frmSttpV> w;
  bool reported = false;
  try {
    if (mode >= 11 && mode <= 13) {
      // Modes 11 to 13 need a data control with a recordset. The caller's selection is passed to
      // QueryAttiva and then cleared, so step 6 does not apply it a second time.
      db::Recordset& rs = *source.controllo->Recordset();
      const QString sql = QueryAttiva(rs, selection, CnfAccesso ? -1 : 0);
      exportRs = std::make_shared<db::Recordset>();
      exportRs->Open(sql, rs.Info(), db::adOpenKeyset, db::adLockOptimistic);
      selection.clear();
    }
    phase = QStringLiteral("1. form");
    w = new frmSttpV(qobject_cast<QWidget*>(QApplication::activeWindow()));
    w->setWindowTitle(DizionMsg(1195));
    w->Text1->setText(path.toLower());

    phase = QStringLiteral("2. Open file .Rpt");
    const QString local = sys::LocalPath(path);
    if (local.isEmpty() || !QFileInfo(local).isFile()) {
      MsgBox(DizionMsg(581) + QStringLiteral("\n\n[") + path + QLatin1Char(']'), vbInformation, kProgramTitle);
      // mode is a reference, so the caller gets 1 back when the definition is not there.
      mode = 1;
      SetMousePointer(vbDefault);
      if (w) w->deleteLater();
      empty();
      return;
    }
    report::Definition def = report::LoadDefinition(local);
    FormatiConfigurati(def);
    if (mode == 20) Printer().SetDevice(kStampantePdf);

    report::RunInput in;
    in.user = NomUtente.trimmed();
    in.imagePath = ImmagineStampa;
    in.message = [](int n) { return DizUtente.isEmpty() || DizUtente == QLatin1String("Default") ? QString() : DizionMsg(n); };
    // Declared outside the branch because in.connection is a bare pointer: the connection has to
    // stay open until Execute has finished.
    std::unique_ptr<db::Connection> cn;
    bool forced = false, textGrid = false;
    if (source.tipo == FonteStampa::Nessuna) {
      phase = QStringLiteral("3. DB/Data");
      phase = QStringLiteral("3.1 DB(s)");
      QVector<TabellaRpt> tables;
      for (const report::TableDef& t : def.tables) tables.append(TabellaRpt{t.name, t.location, t.catalog});
      RipuntaTabelle(tables, tab, phase, forced);
      // One location per table, in the order of the definition's tables; the first one's catalog
      // also decides the connection here and in a later refresh.
      for (const TabellaRpt& t : tables) in.located.append(report::TableLocation{t.catalog, t.location});
      // The definition's query runs as the role that can only read: whoever edits a
      // definition in the shared folder cannot make a print change the data.
      cn = std::make_unique<db::Connection>();
      cn->open(LettoreStampa(tables.isEmpty() ? QString() : tables.first().catalog));
      in.connection = cn.get();
    } else {
      phase = QStringLiteral("3.5 DB/Data");
      // Ten characters are just enough for the backslash and VARIE.RPT, so "C:\R\VARIE.RPT"
      // matches and MYVARIE.RPT does not. VARIE1.RPT fills all ten by itself.
      const QString tail = path.toUpper().right(10);
      if (tail == QLatin1String("\\VARIE.RPT") || tail == QLatin1String("VARIE1.RPT")) {
        textGrid = true;
        w->DatCryst->SetRecordset(source.righe);
        if (source.righe->RecordCount() > 0) source.righe->MoveFirst();
        phase = QStringLiteral("3.6 Assign recordset -> Data");
        in.tables.append(report::FromRecordset(*w->DatCryst->Recordset(), QStringLiteral("tbStamp1")));
      } else {
        // The hundred is taken off before the modes below are tested: 199 switches in.option on
        // and goes on as 99.
        if (mode > 100) {
          in.option = true;
          mode -= 100;
        }
        // Given rows take the name of the definition's table in the same place, since they carry
        // none of their own here; past the last table the second set would be "Table2".
        auto tableName = [&](int i) { return i < def.tables.size() ? def.tables[i].name : QStringLiteral("Table%1").arg(i + 1); };
        if (mode == 97) {
          in.tables.append(report::FromRecordset(*source.righe, tableName(0)));
          if (source.righe2) in.tables.append(report::FromRecordset(*source.righe2, tableName(1)));
          // With 0 the run goes on as a preview or print. Any other value would lead to the export
          // branch when direct is 0, and would close the window at the end.
          mode = 0;
        } else if (mode == 98) {
          for (int i = 0; i < tab.size() && i < 30; ++i) {
            if (tab[i].isEmpty()) continue;
            auto* dc = source.finestra ? source.finestra->findChild<DataControl*>(tab[i]) : nullptr;
            if (!dc || !dc->Recordset())
              throw MorvoError(ERR_ITEM_NOT_FOUND, QStringLiteral("StampRpt"), QStringLiteral("data control not found: %1").arg(tab[i]));
            // The number of tables collected so far picks the name, not i, so empty entries in
            // between do not shift the names.
            in.tables.append(report::FromRecordset(*dc->Recordset(), tableName(in.tables.size())));
            tab[i].clear();
          }
          mode = 0;
        } else if (mode == 99) {
          in.tables.append(report::FromRecordset(*source.righe, tableName(0)));
          mode = 0;
        } else if (exportRs) {
          in.tables.append(report::FromRecordset(*exportRs, tableName(0)));
        } else {
          db::Recordset* rs = source.controllo ? source.controllo->Recordset().get() : source.righe.get();
          if (!rs) throw MorvoError(ERR_OBJECT_CLOSED, QStringLiteral("StampRpt"), QStringLiteral("no rows for the report"));
          in.tables.append(report::FromRecordset(*rs, tableName(0)));
        }
      }
    }

    phase = QStringLiteral("4. Parameter(s)");
    // Names are put in lower case here, as for the formulas. This happens before the runner is
    // built; formulas, selection and sorts join in afterwards, each just before its Set call.
    for (const auto& e : entries(par)) in.params.insert(e.first.toLower(), e.second);
    report::Runner runner(def, in);
    runner.SetParameters();

    phase = QStringLiteral("5. Formule(s)");
    for (const auto& e : entries(frm)) {
      const QString v = apostrofo(e.second);
      // For service users the formulas are added to phase one by one, so an error message shows
      // them up to the last one set.
      if (UtService) phase += QLatin1Char('\n') + e.first + QLatin1Char('-') + v;
      in.formulas.insert(e.first.toLower(), v);
    }
    runner.SetFormulas();

    // The definition's own selection holds in every run, with or without the caller's.
    phase = QStringLiteral("6. Selection Formula");
    in.selection = selection;
    if (UtService) phase += QLatin1Char('\n') + report::JoinAnd(def.selection.trimmed().startsWith(QLatin1String("//")) ? QString() : def.selection, selection);
    runner.SetSelection();

    phase = QStringLiteral("7. Sorts");
    // Caller sorts count just for runs that read the database. "TBART+CODICE" becomes
    // "{TBART.CODICE}" using the definition's own table name, not the re-pointed one; a name it
    // does not have adds nothing.
    if (source.tipo == FonteStampa::Nessuna) {
      for (const auto& e : entries(ord)) {
        if (e.first.isEmpty()) {
          in.sorts.append(report::SortDef{e.second, false});  // "+{field}"
          continue;
        }
        for (const report::TableDef& t : def.tables)
          if (t.name == e.first) in.sorts.append(report::SortDef{QLatin1Char('{') + t.name + QLatin1Char('.') + e.second + QLatin1Char('}'), false});
      }
    }
    runner.SetSorts();

    phase = QStringLiteral("8. View Report");
    report::Document doc = runner.Execute();
    // What the run could not draw (a bar code its symbology refuses, a picture outside
    // the installation) goes to the log and is told once, after the run.
    for (const QString& warning : doc.warnings) sys::Log(QStringLiteral("Report %1: %2").arg(path, warning));
    if (!doc.warnings.isEmpty()) {
      SetMousePointer(vbDefault);
      MsgBox(DizionMsg(9999) + QStringLiteral("\n\n") + doc.warnings.mid(0, 10).join(QLatin1Char('\n')) +
                 QStringLiteral("\n\n[") + path + QLatin1Char(']'),
             vbInformation, kProgramTitle);
    }
    if (direct == 0 && mode != 0) {
      // 12 counts as 2 and gives a spreadsheet, 13 as 3 and gives HTML.
      const int m = mode > 3 ? mode - 10 : mode;
      const report::ExportFormat f = m == 1 ? report::ExportFormat::Docx
                                            : (m == 2 ? report::ExportFormat::Xlsx : report::ExportFormat::Html);
      const QString folder = sys::LocalPath(CartellaEsportazioni());
      // Only the last extension is cut, so "LISTINO.2.RPT" keeps "LISTINO.2". No counter is added:
      // the same report exported again goes to the same file name.
      const QString name = QFileInfo(local).completeBaseName() + QLatin1Char('.') + report::ExtensionOf(f);
      SetMousePointer(vbDefault);
      // A file that cannot be written is told with the path as the program names it;
      // the system's reason goes to the log.
      try {
        if (folder.isEmpty() || !QDir().mkpath(folder))
          throw MorvoError(ERR_PATH_NOT_FOUND, QStringLiteral("StampRpt"), QStringLiteral("Path not found: %1").arg(folder));
        report::Export(doc, f, QDir(folder).filePath(name));
      } catch (const MorvoError& e) {
        sys::Log(QStringLiteral("Export of %1 refused: %2").arg(path, e.description()));
        reported = true;
        MsgBox(DizionMsg(9998) + QStringLiteral("\n\n[") + CartellaEsportazioni() + name + QLatin1Char(']'), vbExclamation,
               kProgramTitle);
      }
      // The caller finds 1 to 3 after 11 to 13; the value stays above 0, so the unused preview
      // window is closed below.
      if (mode > 10) mode -= 10;
    } else {
      // Refreshing reads the rows again: not for text prints, nor for tables a "-" entry moved.
      w->CARViewer1->SetRefreshEnabled(!textGrid && !forced);
      // The same run again, from the same rows or the database.
      auto def2 = std::make_shared<report::Definition>(def);
      auto in2 = std::make_shared<report::RunInput>(in);
      // The connection of this run ends with the try block, before anyone can press refresh, so
      // the copy must not keep its address; the rerun opens its own.
      in2->connection = nullptr;
      in2->tables = in.tables;
      const bool fromDb = source.tipo == FonteStampa::Nessuna;
      w->rerun = [def2, in2, fromDb] {
        // Each refresh works on a fresh copy, so the connection it sets does not stay behind in
        // the shared input once c has closed.
        report::RunInput i = *in2;
        std::unique_ptr<db::Connection> c;
        if (fromDb) {
          c = std::make_unique<db::Connection>();
          c->open(LettoreStampa(i.located.isEmpty() ? QString() : i.located.first().catalog));
          i.connection = c.get();
        }
        return report::Run(*def2, i);
      };
      w->CARViewer1->SetDocument(doc);
      DoEvents();
      SetMousePointer(vbDefault);
      // With direct -1 the document goes to paper or PDF and the window stays hidden; other values
      // that arrive here show it.
      if (direct != -1) {
        if (AnteprMax) w->setWindowState(Qt::WindowMaximized);
        w->NumTent = 1;
        previews().append(w);
        if (modal == -1) ShowModal(w);
        else w->show();
      } else if (mode == 20 || Printer().IsPdf()) {
        // Our PDF printer writes the file ElabPrvwXX named (or the temporary one).
        Stampante& p = Printer();
        QString out = p.PdfOutput;
        if (out.isEmpty()) {
          const QString temp = sys::LocalPath(PathCondiv + QStringLiteral("TEMP"));
          QDir().mkpath(temp);
          out = temp + QStringLiteral("/APPOGGIO") + QString::number(NumUtente) + QStringLiteral(".PDF");
        }
        report::WritePdf(doc, out);
        // Set after WritePdf has returned, so an exception there leaves the previous name in
        // LastOutput.
        p.LastOutput = out;
      } else {
        QPrinter printer(QPrinterInfo::printerInfo(Printer().DeviceName()), QPrinter::HighResolution);
        report::PrintDocument(doc, printer);
      }
    }
  } catch (const MorvoError& e) {
    reported = true;
    VisErrSect(e, QStringLiteral("Report - Sect.") + phase + QStringLiteral("\n[") + path + QLatin1Char(']'));
  } catch (const std::exception& e) {
    reported = true;
    VisErrSect(AsMorvoError(e, QStringLiteral("StampRpt")),
               QStringLiteral("Report - Sect.") + phase + QStringLiteral("\n[") + path + QLatin1Char(']'));
  }
  SetMousePointer(vbDefault);
  // The window survives only a plain preview: mode 0, direct 0 and no error told. The QPointer
  // covers a window already deleted, for instance one closed while shown modally.
  if (w && (mode > 0 || direct != 0 || reported)) {
    previews().removeAll(w);
    w->NumTent = 0;
    w->close();
  }
  // Success and reported errors both come through here, so the fresh query is closed and the
  // request emptied either way.
  if (exportRs) exportRs->Close();
  empty();
}
