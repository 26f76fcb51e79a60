/*
 * Keeps a list window's data control, its grid and its search box in step with the recordset
 * behind them. The data control's Tag is the shared state: AdoNumRec writes the last counted
 * position there, and AdoFormAct reads it to tell whether the list stands on a row. Searches run
 * on a clone and only move the list, while the query dialog and the name filter replace its rows.
 * Statements typed by the user are split by verb: reading ones give the list a new recordset,
 * writing ones need a right and then refresh it. Database errors are reported here and mostly go
 * no further.
 */
#include "core/windows/MdDatCtl.h"
#include "platform/sys/Log.h"

#include "core/engine/MdRicerca.h"

#include "core/engine/Catalogo.h"
#include "core/engine/MdInterrogazioni.h"
#include "core/windows/MdApri.h"
#include "core/engine/MdConn.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/frmSQL.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "core/windows/MdDiritti.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

QString DidascaliaRecord(int posizione, int righe, bool altre) {
  return QStringLiteral("    ") + DizionMsg(10424).arg(posizione).arg(righe) + (altre ? QStringLiteral("+") : QString());
}

// Tag holds the last position as a number, or "*" to make the next move show 0. Reasons other than
// moves and fetch progress are ignored.
int AdoNumRec(DataControl* dc, int reason) {
  const bool fetched = reason == db::adRsnFetchProgress || reason == db::adRsnFetchComplete;
  if (reason != db::adRsnMove && reason != db::adRsnMoveFirst && reason != db::adRsnMoveNext &&
      reason != db::adRsnMovePrevious && reason != db::adRsnMoveLast && !fetched)
    return 0;
  try {
    const auto& rs = dc->Recordset();
    if (!rs || !rs->IsOpen()) return 0;
    // A list still coming counts the rows that have come, and says that more follow.
    const bool coming = rs->Fetching();
    const int count = coming ? rs->FetchedCount() : rs->RecordCount();
    // Rows arriving in the background change just the total: neither the cursor nor Tag is touched
    // here.
    if (fetched) {
      // The position the counter last showed, with the rows come since.
      dc->SetCaption(DidascaliaRecord(dc->Tag().toInt(), count, coming));
      return 0;
    }
    int p = 0;
    // p stays 0 for an empty list, a row being added or a "*" in Tag; an edge gives a negative
    // value, handled below.
    if (dc->Tag() != QLatin1String("*") && count > 0) {
      const bool edge = rs->Eof() || rs->Bof();
      if (edge)
        p = rs->Eof() ? db::adPosEOF : db::adPosBOF;
      else if (rs->EditMode() != db::adEditAdd)
        p = rs->AbsolutePosition();
    }
    // The "*" counts for one call only, so it is cleared once it has been read.
    dc->SetTag(QString());
    // Beyond an edge, a step back returns to the first row. A plain move goes one row forward,
    // unless already at the end, and leaves the "*". The other moves end as position 0.
    if (p < 0) {
      if (reason == db::adRsnMovePrevious) {
        rs->MoveFirst();
        p = 1;
      } else if (reason == db::adRsnMove) {
        if (!rs->Eof()) rs->MoveNext();
        dc->SetTag(QStringLiteral("*"));
      } else if (reason == db::adRsnMoveNext) {
        p = 0;
      }
    }
    if (p < 0) p = 0;
    // Read again, not taken from count: the moves above and a running fetch may have changed the
    // total.
    dc->SetCaption(DidascaliaRecord(p, rs->Fetching() ? rs->FetchedCount() : rs->RecordCount(), rs->Fetching()));
    // The "*" just set must survive until the next call.
    if (dc->Tag() != QLatin1String("*")) dc->SetTag(QString::number(p));
    return 0;
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. AdoNumRec() - ") + dc->objectName());
    return -1;
  }
}

// A nonzero skip or a control without a connection does nothing. A list that stands on no row is
// requeried whatever the mode.
void AdoFormAct(int& mode, DataControl* dc, int& skip) {
  if (skip != 0 || !dc->HasConnectionString()) return;
  try {
    const auto rs = dc->Recordset();
    if (!rs || !rs->IsOpen()) return;
    // Tag empty or "*" converts to 0, which counts as no position.
    const bool unpositioned = rs->Eof() || rs->Bof() || dc->Tag().toInt() == 0;
    QVariant bookmark;
    // Taken before Requery, which loses the current row.
    if (mode == 10 && !unpositioned) bookmark = rs->Bookmark();
    if (mode == 0 || mode == 10 || unpositioned) rs->Requery();
    // Leaves an empty list before MoveFirst or MoveLast can run on it.
    if (unpositioned && rs->RecordCount() == 0) return;
    if (mode == 1) rs->MoveFirst();
    else if (mode == 2) rs->MoveLast();
    else if (mode == 10 && !bookmark.isNull()) rs->SetBookmark(bookmark);
  } catch (const MorvoError& e) {
    // A bad bookmark means the row is gone after the requery; the list simply stays where the
    // requery left it.
    if (e.number() != DB_E_BADBOOKMARK) VisErrSect(e, QStringLiteral("Sect. AdoFormAct()"));
  }
}

void AdoGCMouse(DataControl* dc, int& shift, int& button) {
  if (shift != 1) return;
  try {
    if (button == 1 && dc->Recordset() && dc->Recordset()->IsOpen()) dc->Recordset()->Requery();
    else if (button == 2) QueryDB(dc);
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. AdoGCMouse()"));
  }
}

namespace {
// Asked twice in QueryDB: to enable the choice of verb, and again just before a write runs, so the
// disabled combo is not the only barrier.
bool mayWrite() { return VerifUTQuery(); }
}  // namespace

// A refused statement gives message 223 and -1, and QueryDB then does not refresh the list.
int EseguiUpdateUtente(const db::ConnectionInfo& info, const QString& statement) {
  ErrSection sect(QStringLiteral("Sect. QueryDB()"));
  return sect.run([&] {
    if (!EseguiModificaUtente(info, statement)) {
      MsgBox(DizionMsg(223), vbInformation, QStringLiteral("Morvo"));
      return -1;
    }
    return 0;
  });
}

// Opens the dialog on the table of the control's source, with the saved conditions for that table
// in the dialog's own list. An empty condition changes nothing.
void QueryDB(DataControl* dc) {
  SetMousePointer(vbHourglass);
  frmSQL dlg(dc->window());
  try {
    const QString source = dc->RecordSource();
    const QString table = TabellaDiSorgente(source);
    if (source.contains(QLatin1String("INNER"), Qt::CaseInsensitive)) dlg.Frame1->setTitle(QStringLiteral("Inner Join ..."));
    dlg.Text1->setText(TracciaQuery(table));
    dlg.Label1->setText(table);
    QString path = Catalogo::XImpostaz().percorso();
    CondizioneSql saved = QuerySalvate(table);
    std::shared_ptr<db::Recordset> rs;
    if (ApriDBAdo(&dlg, dlg.DatQuery, path, saved.sql, dlg.CnQuery, rs, saved.params) != 0) return;
    dlg.FillList();
    // The last verb is preselected, and a user without the write right cannot change it.
    dlg.Combo1->setCurrentText(VerbiQuery().last());
    dlg.Combo1->setEnabled(mayWrite());
    SetMousePointer(vbDefault);
    ShowModal(&dlg);
    const QString cond = dlg.Text1->text().trimmed();
    if (cond.isEmpty()) return;
    SetMousePointer(vbHourglass);
    const QString verb = dlg.Combo1->currentText().trimmed();
    const QString statement = verb + QLatin1Char(' ') + cond;
    // The verb decides the route. A writing verb without the right runs nothing and ends without a
    // message.
    if (VerboLettura(verb)) {
      try {
        dc->SetRecordset(ApriQueryUtente(dc->ConnectionString(), statement));
      } catch (const MorvoError& e) {
        // What the user typed and the server refused (a word it does not know, a
        // function the query role may not call) is told in the program's words;
        // the server's own text goes to the log.
        if (e.number() != DB_E_ERRORSINCOMMAND && e.number() != DB_E_CANTCONVERTVALUE &&
            e.number() != DB_E_INTEGRITYVIOLATION)
          throw;
        sys::Log(QStringLiteral("User query refused: ") + statement + QStringLiteral(" - ") + e.description());
        SetMousePointer(vbDefault);
        MsgBox(DizionMsg(9997), vbInformation, QStringLiteral("Morvo"));
        return;
      }
    } else if (mayWrite()) {
      if (EseguiUpdateUtente(dc->ConnectionString(), statement) == 0) dc->Refresh();
    }
    SetMousePointer(vbDefault);
  } catch (const MorvoError& e) {
    VisErr(e);
  }
}

// Works only while the list tab is shown. baseSql is both input and output: the caller gets the
// filtered statement back, even when QueryDB2 then fails.
void QueryDB1(QueryDB1Host* window, DataControl* dc, QString& baseSql, QString& order, MaskEdBox* nameBox) {
  if (window->SSTab1Tab() != 0) return;
  try {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const QString name = nameBox ? nameBox->text().trimmed() : QString();
    // The typed name travels in filter.params, apart from the SQL text.
    const CondizioneSql filter = FiltroNominativo(baseSql, name, order);
    baseSql = filter.sql;
    QString none;
    if (QueryDB2(dc, QString(), baseSql, none, filter.params) != 0) return;
    static const QStringList noControls{QStringLiteral("Gestione Commesse"), QStringLiteral("Gestione Preventivi"),
                                        QStringLiteral("Liste Prelievo ..."), QStringLiteral("Gestione Commesse Contratti"),
                                        QStringLiteral("Gestione Preventivi Contratti"),
                                        QStringLiteral("Gestione Commesse Analitiche")};
    // Windows with these purpose texts are left alone; in the others the check mark shows that a
    // name filter is on, and the first tool is disabled meanwhile.
    if (!noControls.contains(window->FormTag())) {
      window->SetCheck1(name.isEmpty() ? 0 : 1);
      window->SetFirstToolEnabled(name.isEmpty());
    }
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. QueryDB1() - "));
  }
}

void NessunRisultato(MaskEdBox* box) {
  MsgBox(DizionMsg(224), vbInformation, QStringLiteral("Morvo"));
  if (box->isVisible()) box->setFocus();
  if (!CnfRicTab)
    box->backspace();
  else
    box->clear();
}

// Builds a filter from the caller's prefix and the typed text, and tries it on a clone so that the
// visible list keeps its rows. A lone "*" or "%" does nothing.
void ElaboraRicerca(db::Recordset& rs, MaskEdBox* box, QString& prefix) {
  if (!rs.IsOpen() || rs.RecordCount() == 0) return;
  const QString typed = box->text().trimmed();
  if (typed.isEmpty() || typed == QLatin1String("*") || typed == QLatin1String("%")) return;
  QString v = typed;
  PointerGuard hourglass(PointerGuard::Hourglass);
  try {
    auto clone = rs.Clone();
    QString p = prefix;
    auto wild = [](QChar c) { return c == QLatin1Char('*') || c == QLatin1Char('%'); };
    if (p.contains(QLatin1String("LIKE"))) {
      // A plain text becomes a "contains" search: "ros" turns into "%ros%". A "%" in the prefix
      // means that the caller has set the pattern.
      if (!wild(v.front()) && !wild(v.back()) && !p.contains(QLatin1Char('%'))) v = QLatin1Char('%') + v + QLatin1Char('%');
      // A prefix ending in "%%" asks for "starts with": "DESC LIKE '%%" and "ros" give "DESC LIKE
      // 'ros%'".
      if (p.endsWith(QLatin1String("%%"))) {
        p.chop(2);
        v += QLatin1Char('%');
      }
      // A wildcard only in front is repeated at the end: "*ros" becomes "*ros*".
      if (wild(v.front()) && !wild(v.back())) v += v.front();
    }
    // The text goes in as typed; its apostrophes are doubled for the filter.
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    // Closes the quote the prefix opened. It comes after the doubling, which would otherwise
    // double this quote too: "COD = '" and "O'B" give "COD = 'O''B'".
    if (p.endsWith(QLatin1Char('\''))) v += QLatin1Char('\'');
    clone->SetFilter(p + v);
    if (clone->RecordCount() == 0) {
      NessunRisultato(box);
      return;
    }
    // A clone shares its bookmarks with the original, so the row found there can be selected here.
    rs.SetBookmark(clone->Bookmark());
  } catch (const MorvoError& e) {
    if (e.number() == ERR_ARGUMENTS)
      MsgBox(DizionMsg(223), vbOKOnly);
    else
      VisErrSect(e, QStringLiteral("Sect. ElaboraRicerca() - ") + prefix + v);
  }
}

void SekkDescr(MaskEdBox* box, const QString& field, QString& firstPattern, QString& extraCondition, QVariantList& params) {
  try {
    ParoleRicerca(box->text().trimmed(), field, firstPattern, extraCondition, params);
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. SekkDescr()"));
  }
}

void SettCursA(DataControl* dc, DataGrid* grid) {
  if (!grid->isEnabled()) return;
  try {
    const bool typeColumn = !grid->Columns().isEmpty() && grid->Columns().first().DataField.compare(QLatin1String("TIPO"), Qt::CaseInsensitive) == 0;
    if (dc->Recordset() && dc->Recordset()->RecordCount() > 0) dc->Recordset()->MoveLast();
    // 61 and 62 must be tested before "> 2", which would catch them. With TIPO as first column
    // each target is one less: 61 goes to column 1, not 2. Zero or less leaves the column as it
    // is.
    if (CnfFindA == 1 || CnfFindA == 61)
      grid->SetCol(typeColumn ? 1 : 2);
    else if (CnfFindA == 2 || CnfFindA == 62)
      grid->SetCol(typeColumn ? 2 : 3);
    else if (CnfFindA > 2)
      grid->SetCol(typeColumn ? 0 : 1);
    grid->setFocus();
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. SettCursA()"));
  }
}

// Keeps the data source and changes the field. An empty field disables the control even when
// enabled is true.
void SettDataField(BoundControl* control, const QString& field, bool enabled) {
  control->SetDataSource(control->DataSource(), field);
  if (auto* w = dynamic_cast<QWidget*>(control)) w->setEnabled(!field.isEmpty() && enabled);
}
