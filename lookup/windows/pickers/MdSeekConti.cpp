/*
 * Runs modal pick lists over the CONTAB catalog and carries the chosen row back into a control or
 * recordset of the caller. The pickers build a query, open a ListPick on it, lay out columns and
 * boxes and, on confirmation, copy the row's values while the ListPick still exists. Where a line
 * is both changed and saved here, its pending edit is stored first through saveRow. A MorvoError
 * is caught in each function and shown by VisErr, so the caller sees no exception. DescrPConti
 * shows no list: it reopens the caller's recordset on one account.
 */
#include "lookup/windows/pickers/MdSeekConti.h"

#include "core/engine/Catalogo.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/engine/MdRicerca.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "lookup/engine/MdElenchiConti.h"
#include "lookup/windows/pickers/PickerSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;
using namespace morvo::pickers;

namespace {

QString contab() { return Catalogo::Contab().percorso(); }

// The field of the grid's current column.
QString gridField(DataGrid* grid, db::Recordset& rs) {
  // The columns laid out in the grid come first; without one at that index the number is taken as
  // a field position of the recordset. With no columns defined and Col() 2, the result is the name
  // of the recordset's third field. A negative index, or one beyond both, throws.
  const int c = grid->Col();
  if (c >= 0 && c < grid->Columns().size()) return grid->Columns()[c].DataField;
  if (c >= 0 && c < rs.FieldCount()) return rs.FieldName(c);
  throw MorvoError(ERR_SUBSCRIPT, QStringLiteral("DataGrid"), QStringLiteral("Subscript out of range"));
}

// Both ends are tested because a recordset can hold rows while its cursor stands before the first
// or past the last one, where there is no current row to read.
bool onRow(const db::Recordset& rs) { return rs.IsOpen() && rs.RecordCount() > 0 && !rs.Eof() && !rs.Bof(); }

// Saves a pending edit of the current row without taking a lock.
bool saveRow(db::Recordset& rs) {
  int mode = 1;
  QString noLock;
  bool lock = false;
  // Zero alone counts as success. SeekXPConti and SeekXCdC give up on false before they put the
  // chosen values into the line.
  return BlockDBAdo(mode, rs, noLock, lock) == 0;
}

}  // namespace

// ---- Sub-accounts of the chart ---------------------------------------------------

void SeekPConti(QWidget* field, QString& filter, QString& order) {
  try {
    SetMousePointer(vbHourglass);
    if (order.isEmpty()) order = QStringLiteral("CODCONTO");
    auto* mask = qobject_cast<MaskEdBox*>(field);
    auto* grid = qobject_cast<DataGrid*>(field);
    if (!mask && !grid) throw Missing(QStringLiteral("Field"));
    const QString f = filter.trimmed();
    // The order column becomes part of the SQL text, so it passes through CheckedColumn before the
    // query is built.
    const QString column = db::CheckedColumn(order);
    QString t;
    db::Recordset* gridRows = nullptr;
    if (mask) {
      t = mask->ClipText().trimmed();
    } else {
      gridRows = &Current(grid->DataSource());
      // An empty grid, or one off its rows, leaves t empty and is treated like an empty cell.
      if (onRow(*gridRows)) t = AsText(gridRows->Value(gridField(grid, *gridRows))).trimmed();
    }
    // Selects one of two ways to narrow the list: by a search typed into the picker's own box
    // after opening (s), or by a condition in the query itself (classe9, inizio). With "81" in the
    // box and filter "8", the first gives s = "81", the second inizio = "81".
    const bool typedSearch = CnfQrySel1 && !CnfRicTab;
    QString s;
    bool classe9 = false;
    std::optional<QString> inizio;
    if (f == QLatin1String("**")) {
      if (typedSearch) s = QStringLiteral("9");
      else classe9 = true;
    } else if (f != QLatin1String("*")) {
      // Only the first characters are compared: "912345" under filter "8" brings message 225. A
      // masked box is then emptied and gets the focus back; a grid cell keeps its content.
      if (!t.isEmpty() && !f.isEmpty() && t.left(1) != f.left(1)) {
        SetMousePointer(vbDefault);
        MsgBox(DizionMsg(225) + QStringLiteral(" '") + f + QStringLiteral("'!"), vbInformation, QStringLiteral("Morvo"));
        if (mask) {
          mask->SetText(QString());
          mask->SetSelStart(0);
          mask->SetSelLength(6);
          mask->setFocus();
        }
        return;
      }
      const QString prefix = mask ? t : f;
      // This test follows the class check, so a six-character code of the wrong class has already
      // been refused. The filters "*" and "**" skip this branch and show the list even when the
      // box is full.
      if (mask && t.size() == 6) {
        // A complete sub-account stands as typed.
        SetMousePointer(vbDefault);
        return;
      }
      if (mask || !f.isEmpty()) {
        if (typedSearch) s = prefix;
        else inizio = prefix;
      }
    }

    // The picker lives only inside the block below, so its values are copied into these variables
    // before it is destroyed; p.row() can't be read afterwards.
    QString chosen, description;
    bool confirmed = false;
    {
      ListPick p(QStringLiteral("Elenco SottoConti"), DizionMsg(1126));
      const CondizioneSql q = SqlElencoSottoconti(typedSearch, classe9, inizio, column);
      if (!p.open(contab(), q.sql, q.params)) return;
      p.columns({Col(QStringLiteral("CODCONTO"), QStringLiteral("Codice"), 850, dbgLeft),
                 Col(QStringLiteral("DESCR1"), QStringLiteral("Descrizione Conto"), 3300)});
      p.translate(QStringLiteral("01126"));
      p.size(5460, 4725);
      ListPick::box(p.MaskEdBox2(), QStringLiteral("######"));
      p.MaskEdBox2()->show();
      ListPick::box(p.MaskEdBox1(), QStringLiteral(">") + QString(30, QLatin1Char('&')), 1540);
      p.MaskEdBox1()->setMaxLength(30);
      // The ordering options appear for the filter "**" alone.
      p.Frame1()->setVisible(f == QLatin1String("**"));
      if (typedSearch && !s.isEmpty()) {
        // The window re-queries its list with what the box now holds.
        if (column.compare(QLatin1String("CODCONTO"), Qt::CaseInsensitive) == 0) {
          p.MaskEdBox2()->SetText(s);
          p.search(p.MaskEdBox2());
        } else if (column.compare(QLatin1String("DESCR1"), Qt::CaseInsensitive) == 0) {
          p.MaskEdBox1()->SetText(s);
          p.MaskEdBox1()->SetSelStart(s.size());
          p.search(p.MaskEdBox1());
        }
      }
      confirmed = p.pick();
      if (confirmed) {
        chosen = AsText(p.row().Value(QStringLiteral("CODCONTO"))).trimmed();
        description = AsText(p.row().Value(QStringLiteral("DESCR1")));
      }
    }
    if (!confirmed) {
      // A cancel touches nothing by itself. Only a masked box that held text can be emptied, and
      // only after a yes to message 230; a grid cell keeps its account.
      if (!t.isEmpty() && mask && MsgBox(DizionMsg(230), vbYesNo | vbQuestion, QStringLiteral("Morvo")) == vbYes)
        mask->SetText(QString());
    } else {
      if (mask) mask->SetText(chosen);
      else gridRows->SetValue(gridField(grid, *gridRows), chosen);
      // The caller's filter string doubles as the return value for "*" only; with the other
      // filters it comes back unchanged.
      if (f == QLatin1String("*")) filter = description;
    }
    if (field->isEnabled()) field->setFocus();
  } catch (const MorvoError& e) {
    VisErr(e);
  }
  SetMousePointer(vbDefault);
}

// ---- Analytic accounts -------------------------------------------------------------

void SeekXPConti(int mode, QString& extra, DataControl* source, DataControl* rows, QWidget* callerForm,
                 const QVariantList& params) {
  Q_UNUSED(callerForm);
  try {
    SetMousePointer(vbHourglass);
    ListPick p(QStringLiteral("Piano Conti Analitico"), DizionMsg(1171));
    const CondizioneSql q = SqlContiAnalitici(extra, params);
    if (!p.open(contab(), q.sql, q.params)) return;
    p.columns({Col(QStringLiteral("CODCONTO"), QStringLiteral("Codice"), 850),
               Col(QStringLiteral("DESCR1"), QStringLiteral("Descrizione"), 3000)});
    p.translate(QStringLiteral("01171"));
    if (!p.pick()) return;
    // This is a reference into the picker's list, so p must stay alive until the last value has
    // been copied.
    const db::Recordset& a = p.row();
    if (mode == 3) {
      // The row is changed but not updated here. A mode other than 3 and 4 lets the user pick and
      // writes nothing.
      Current(source).SetValue(QStringLiteral("ANALIT"), a.Value(QStringLiteral("CODCONTO")));
    } else if (mode == 4) {
      db::Recordset& line = Current(rows);
      // The edit the user had pending is saved before the account is written; if that fails the
      // line keeps its old account.
      if (!saveRow(line)) return;
      for (const char* f : {"CODCONTO", "TIPOCONTO", "TIPOCOSTO", "SPECIFCOSTO", "CODCENTROC"})
        line.SetValue(QLatin1String(f), a.Value(QLatin1String(f)));
      line.SetValue(QStringLiteral("DATACONS"), DataLav);
      saveRow(line);
    }
  } catch (const MorvoError& e) {
    VisErr(e);
  }
  SetMousePointer(vbDefault);
}

// ---- Cost centres ----------------------------------------------------------------

void SeekXCdC(int mode, DataControl* rows, QWidget* callerForm) {
  Q_UNUSED(mode);
  Q_UNUSED(callerForm);
  try {
    SetMousePointer(vbHourglass);
    db::Recordset& line = Current(rows);
    // The destination row is checked before the list opens, so the user is never asked to choose a
    // centre that has no line to go to.
    if (!onRow(line)) {
      MsgBox(DizionMsg(229), vbInformation, QStringLiteral("Morvo"));
      SetMousePointer(vbDefault);
      return;
    }
    ListPick p(QStringLiteral("Centri di Costo"), DizionMsg(1041));
    if (!p.open(contab(), SqlCentriCosto())) return;
    p.columns({Col(QStringLiteral("NUMERO"), QStringLiteral("Cod."), 800, dbgCenter),
               Col(QStringLiteral("CENTRO"), QStringLiteral("Centro"), 3100)});
    p.translate(QStringLiteral("01041"));
    if (!p.pick()) return;
    // The value is taken from the list first, then the pending edit is saved, and only then is the
    // line changed and updated.
    const QVariant centre = p.row().Value(QStringLiteral("NUMERO"));
    if (!saveRow(line)) return;
    line.SetValue(QStringLiteral("CODCENTROC"), centre);
    line.Update();
  } catch (const MorvoError& e) {
    VisErr(e);
  }
  SetMousePointer(vbDefault);
}

// ---- Analytic causes -------------------------------------------------------------

void SeekXCaus(int mode, CausCaller*& caller) {
  try {
    ListPick p(QStringLiteral("Causali Analitiche"), DizionMsg(1163));
    if (p.open(contab(), SqlCausaliAnalitiche())) {
      p.columns({Col(QStringLiteral("NUMERO"), QStringLiteral("Cod."), 800, dbgCenter),
                 Col(QStringLiteral("CAUSALE"), QStringLiteral("Causale"), 2900),
                 Col(QStringLiteral("TIPOCAUS"), QStringLiteral("Tipo"), 600, dbgCenter)});
      p.translate(QStringLiteral("01163"));
      const bool confirmed = p.pick();
      if (!caller) throw Missing(QStringLiteral("Form"));
      // A cancel yields two empty strings, and the code below writes them like a real choice,
      // which empties the controls.
      const QString number = confirmed ? AsText(p.row().Value(QStringLiteral("NUMERO"))) : QString();
      const QString cause = confirmed ? AsText(p.row().Value(QStringLiteral("CAUSALE"))) : QString();
      if (mode == 1) {
        if (!caller->Text2()) throw Missing(QStringLiteral("Text2"));
        caller->Text2()->SetText(number);
      } else {
        // Both controls are checked before the first is written, so a missing one does not leave
        // the number without its cause. Mode 1 takes the number alone.
        if (!caller->Text1()) throw Missing(QStringLiteral("Text1"));
        if (!caller->MaskEdBox1()) throw Missing(QStringLiteral("MaskEdBox1"));
        caller->Text1()->SetText(number);
        caller->MaskEdBox1()->SetText(cause);
      }
    }
  } catch (const MorvoError& e) {
    VisErr(e);
  }
  SetMousePointer(vbDefault);
  // Reached after a choice, a cancel, a list that did not open and a reported error alike, so the
  // caller's pointer must not be used after the call.
  caller = nullptr;
}

// ---- Description of an account ---------------------------------------------------

QString DescrPConti(const QVariant& code, std::shared_ptr<db::Recordset>& rs) {
  try {
    // A blank code returns before the recordset is touched, so whatever the caller had open in it
    // stays open.
    if (code.isNull() || code.toString().trimmed().isEmpty()) return QString();
    // The connection details are copied before Close, while the open recordset can still give
    // them. A null rs is replaced by a new recordset that the caller receives through the
    // reference.
    const db::ConnectionInfo info = rs && rs->IsOpen() ? rs->Info() : Catalogo::Contab().info();
    if (!rs) rs = std::make_shared<db::Recordset>();
    rs->Close();
    const CondizioneSql q = SqlDescrizioneConto(code);
    rs->OpenParams(q.sql, q.params, info);
    if (rs->RecordCount() == 0) return QString();
    return AsText(rs->Value(0));
  } catch (const MorvoError& e) {
    VisErr(e);
    return QString();
  }
}
