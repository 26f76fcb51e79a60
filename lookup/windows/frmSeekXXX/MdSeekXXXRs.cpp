// The code-table picker into a recordset: the chosen row's columns copied into the
// current row of the recordset the caller hands over.
#include <QPointer>

#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/engine/MdDiz.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "lookup/engine/MdElenchiXXX.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/frmSeekXXX/frmSeekXXX.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;
using namespace seekxxx;

namespace {

// One grid column after the code column. An empty field or a zero is an instruction to layOut, not
// a real setting: an empty field becomes a name only once the list is open and its query fields
// are known.
struct Column {
  QString field;    // empty: the query's field at this position
  int caption = 0;  // message number; 0 keeps the design caption
  int width = 0;    // twips; 0 keeps the default
  int alignment = dbgGeneral;
  QString format;
};

// Builds one entry of the layout tables below: col(QString(), 787, 3300) is the query's field at
// that position, captioned by message 787, 3300 twips wide, with general alignment and no number
// format.
Column col(const QString& field, int caption, int width, int alignment = dbgGeneral, const QString& format = QString()) {
  Column c;
  c.field = field;
  c.caption = caption;
  c.width = width;
  c.alignment = alignment;
  c.format = format;
  return c;
}

// Starts as a plain layout, a centred CODICE column of 800 twips plus one more column, so a branch
// of setupOf states just what differs. A negative size or an empty mask tells layOut to apply no
// override.
struct Setup {
  int caption = 0;
  QString codeField = QStringLiteral("CODICE");
  int codeCaption = 1142;
  int codeWidth = 800;
  int codeAlignment = dbgCenter;
  bool codeHidden = false;
  // Must equal the number of entries in columns: layOut counts up to n, and a position past the
  // end yields a default Column instead of an error.
  int n = 1;
  QVector<Column> columns;  // 1..n
  // Search box and window adjustments.
  int boxLeft = -1, boxWidth = -1, boxMaxLength = -1;
  QString boxMask;
  bool boxHidden = false;
  int windowWidth = -1;
  bool valid = false;
};

// The layout of the list of a purpose (ElencoSeekXXXRs gives its statement).
Setup setupOf(const QString& purpose) {
  // Exact tests serve a single purpose, startsWith tests a family that shares one layout:
  // "Varianti Distinta" and "Varianti dei Listini 2" both get the XXX and NOTE columns. A new
  // purpose needs a branch here, a statement from ElencoSeekXXXRs and a branch in writeFields.
  Setup s;
  s.valid = true;
  if (purpose == QLatin1String("Aliquote Iva")) {
    s.caption = 819;
    s.codeField = QStringLiteral("CODICE_IVA");
    s.n = 3;
    s.columns = {col(QString(), 787, 3300), col(QString(), 1167, 750, dbgCenter), col(QString(), 1168, 750, dbgCenter)};
  } else if (purpose.startsWith(QLatin1String("Varianti"))) {
    s.caption = 1100;
    s.n = 2;
    // Width 0 leaves NOTE at the grid's default width; it does not hide the column.
    s.columns = {col(QStringLiteral("XXX"), 1100, 1800), col(QStringLiteral("NOTE"), 995, 0)};
    s.boxLeft = 1460;
    s.boxWidth = 1750;
  } else if (purpose == QStringLiteral("N° Lotto")) {
    s.caption = 1130;
    s.codeField = QStringLiteral("NUMERO");
    s.codeCaption = 1147;
    s.n = 4;
    // The blank fields resolve to the query's fields 1 to 4, counted from 0, so reordering the
    // columns of the statement changes what stands under each caption. The code column is bound by
    // its name, NUMERO, and does not shift.
    s.columns = {col(QString(), 1169, 800), col(QString(), 1101, 1000, dbgCenter, QStringLiteral("0#-##-##")),
                 col(QString(), 1130, 0), col(QString(), 1086, 2350)};
  } else if (purpose == QLatin1String("Codici Materia Prima") || purpose == QLatin1String("Codici Materia Prima-2")) {
    s.caption = 1393;
    s.n = 2;
    s.codeAlignment = dbgLeft;
    s.codeWidth = 1755;
    s.columns = {col(QStringLiteral("CODMP"), 1538, 1755), col(QStringLiteral("DESCRIZION"), 787, 4180)};
    s.windowWidth = 9000;
    s.boxLeft = 690;
    s.boxWidth = 1755;
    // Upper-cases the text and gives fifteen positions, in place of the twenty the window is built
    // with.
    s.boxMask = QStringLiteral(">") + QString(15, QLatin1Char('&'));
  } else if (purpose == QStringLiteral("N° Descrizione (E-Mail)")) {
    s.caption = 1511;
    s.codeField = QStringLiteral("SQZ");
    s.columns = {col(QString(), 787, 3500)};
    // With the box hidden there is no typed search; the row is chosen in the grid alone.
    s.boxHidden = true;
  } else if (purpose == QLatin1String("Reparti")) {
    s.caption = 1152;
    s.n = 2;
    s.columns = {col(QString(), 1165, 2400), col(QStringLiteral("ALIQCOD"), 1166, 900, dbgCenter)};
  } else if (purpose.startsWith(QLatin1String("Centri Lavoro (Produzione)"))) {
    s.caption = 1137;
    s.n = 2;
    s.columns = {col(QString(), 1137, 3100), col(QString(), 1151, 800, dbgCenter)};
  } else if (purpose == QLatin1String("Automezzi")) {
    s.caption = 1133;
    s.n = 2;
    s.columns = {col(QStringLiteral("MEZZOTRASP"), 1146, 1500), col(QString(), 813, 1900)};
  } else if (purpose == QLatin1String("Tipologie Liste Prelievo")) {
    s.caption = 1134;
    s.columns = {col(QString(), 787, 3300)};
  } else if (purpose == QLatin1String("Tipo Chiamate")) {
    s.caption = 1164;
    s.columns = {col(QString(), 787, 3300)};
  } else if (purpose.startsWith(QLatin1String("Operatori"))) {
    s.caption = 1464;
    s.columns = {col(QString(), 1086, 3300)};
  } else if (purpose.startsWith(QLatin1String("Colori"))) {
    s.caption = 1540;
    s.columns = {col(QString(), 787, 3300)};
  } else if (purpose == QLatin1String("Piani Produttivi")) {
    s.caption = 1578;
    s.columns = {col(QString(), 787, 3500)};
  } else if (purpose == QLatin1String("Banche")) {
    s.caption = 1125;
    s.codeField = QStringLiteral("RIFBANCA");
    // The user sees just the name, while RIFBANCA is still read from the recordset when
    // writeFields derives the bank number.
    s.codeHidden = true;
    s.columns = {col(QStringLiteral("NOMINATIVO"), 924, 3900)};
  } else if (purpose == QLatin1String("Nomenclature")) {
    s.caption = 1160;
    s.codeCaption = 1084;
    s.codeWidth = 1000;
    s.columns = {col(QString(), 787, 4100)};
  } else if (purpose.startsWith(QLatin1String("Gruppi"))) {
    s.caption = 806;
    s.codeField = QStringLiteral("CODICE_MRC");
    s.n = 2;
    s.columns = {col(QString(), 1143, 900, dbgCenter), col(QString(), 995, 3500)};
    s.boxLeft = 1650;
    s.boxWidth = 800;
    s.boxMaxLength = 4;
    s.boxMask = QStringLiteral(">&&&&");
  } else {
    // An unknown purpose is not an error yet: SeekXXXRs tests this flag and raises
    // ERR_INVALID_CALL before any list is opened.
    s.valid = false;
  }
  return s;
}

// Needs the opened list, because blank field names are taken from it. The columns are replaced as
// a whole and rebound, then the box and window overrides of the purpose are applied on top of the
// window's own design.
void layOut(frmSeekXXX& frm, const Setup& s, db::Recordset& list) {
  // The common starting position, 1480 twips or 98 pixels. A purpose with its own boxLeft moves
  // the box again further down: "Gruppi" ends at 1650 twips, 110 pixels.
  frmSeekXXX::SetBoxLeft(frm.MaskEdBox1, 1480);
  QVector<GridColumn> cols;
  GridColumn code = GridColumn::Of(DizionMsg(s.codeCaption), s.codeField, s.codeWidth);
  code.Alignment = s.codeAlignment;
  // The hidden code column is bound to the query's first field, so it stays in the grid as column
  // 0 and the visible columns keep their positions from 1 on.
  if (s.codeHidden) {
    code = GridColumn::Of(list.FieldName(0), list.FieldName(0));
    code.Visible = false;
  }
  cols.append(code);
  for (int i = 1; i <= s.n; ++i) {
    const Column& c = s.columns.value(i - 1);
    // Position i is also the query's field index, since field 0 belongs to the code column: the
    // second entry, i = 2, with a blank field takes FieldName(2). If the query has no such field
    // the name stays empty.
    GridColumn g = GridColumn::Of(QString(), c.field.isEmpty() && i < list.FieldCount() ? list.FieldName(i) : c.field);
    // DataField must be settled first, because a column without a message number shows its field
    // name as caption.
    g.Caption = c.caption > 0 ? DizionMsg(c.caption) : g.DataField;
    if (c.width > 0) g.Width = c.width;
    g.Alignment = c.alignment;
    g.NumberFormat = c.format;
    cols.append(g);
  }
  frm.GridXXX->SetColumns(cols);
  frm.GridXXX->ReBind();
  if (s.windowWidth > 0) frm.SetWidthTwips(s.windowWidth);
  if (!s.boxMask.isEmpty()) frm.MaskEdBox1->SetMask(s.boxMask);
  if (s.boxMaxLength > 0) frm.MaskEdBox1->setMaxLength(s.boxMaxLength);
  if (s.boxLeft >= 0) frmSeekXXX::SetBoxLeft(frm.MaskEdBox1, s.boxLeft);
  if (s.boxWidth > 0) frmSeekXXX::SetBoxWidth(frm.MaskEdBox1, s.boxWidth);
  if (s.boxHidden) frm.MaskEdBox1->hide();
}

// These two purposes differ from the rest: they add a row to the caller's recordset instead of
// filling the current one, refuse a variant already present, and need the caller's window for the
// article number.
bool isVariantOfArticle(const QString& purpose) {
  return purpose == QLatin1String("Varianti del Codice") || purpose == QLatin1String("Varianti del Codice 2");
}

// Purposes whose row is saved at once.
bool savedAtOnce(const QString& purpose) {
  // Exact names, built once on the first call. A purpose missing here has its values left in the
  // caller's row without an Update from this opener.
  static const QStringList saved{QStringLiteral("Varianti Distinta"),      QStringLiteral("Varianti Distinta 2"),
                                 QStringLiteral("Varianti dei Listini"),   QStringLiteral("Varianti dei Listini 2"),
                                 QStringLiteral("Varianti del Codice"),    QStringLiteral("Varianti del Codice 2"),
                                 QStringLiteral("Codici Materia Prima-2"), QStringLiteral("N° Descrizione (E-Mail)")};
  return saved.contains(purpose);
}

// Null stays null, so an absent name is not turned into an empty string. A name of 20 characters
// keeps its first 15.
QVariant left(const QVariant& v, int n) { return v.isNull() ? v : QVariant(v.toString().left(n)); }

// The pick written into the caller's current row.
void writeFields(const QString& purpose, const QString& fieldSuffix, db::Recordset& rs, db::Recordset& pick,
                 SeekXXXCaller* callerForm) {
  // Both helpers work on current rows: v reads the chosen row of the picker, set changes the
  // caller's row. Neither moves or saves a recordset, so the positions must be right before
  // writeFields is called.
  auto v = [&](const char* f) { return pick.Value(QLatin1String(f)); };
  auto set = [&](const QString& f, const QVariant& value) { rs.SetValue(f, value); };
  if (purpose == QLatin1String("Aliquote Iva")) {
    set(QStringLiteral("ALIQCOD"), v("CODICE_IVA"));
    set(QStringLiteral("CODICE_IVA"), v("PERC_IVA"));  // the row keeps the rate in CODICE_IVA
    set(QStringLiteral("PERC_IND"), v("PERC_IND"));
  } else if (purpose == QLatin1String("Varianti Distinta")) {
    set(QStringLiteral("VAR"), v("XXX"));
  } else if (purpose == QLatin1String("Varianti Distinta 2")) {
    set(QStringLiteral("VAR1"), v("XXX"));
  } else if (purpose == QLatin1String("Varianti dei Listini")) {
    set(QStringLiteral("CODICE_VAR"), v("CODICE"));
    set(QStringLiteral("VAR"), v("XXX"));
  } else if (purpose == QLatin1String("Varianti dei Listini 2")) {
    set(QStringLiteral("CODICE_VAR1"), v("CODICE"));
    set(QStringLiteral("VAR1"), v("XXX"));
  } else if (isVariantOfArticle(purpose)) {
    // The article number comes from the row on which the caller's DatArt stands, not from the
    // pick, so these purposes cannot run without a window.
    if (!callerForm) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("SeekXXXRs"), QStringLiteral("No caller window (DatArt)"));
    set(QStringLiteral("NUMERO"), RecordsetOf(*callerForm, QStringLiteral("DatArt")).Value(QStringLiteral("NUMERO")));
    set(QStringLiteral("CODICE"), v("CODICE"));
    set(QStringLiteral("VAR"), v("XXX"));
    set(QStringLiteral("ORD"), v("ORD"));
  } else if (purpose == QStringLiteral("N° Lotto")) {
    set(QStringLiteral("LOTTO"), v("FATTFORN"));
  } else if (purpose == QLatin1String("Codici Materia Prima")) {
    set(QStringLiteral("CODMP"), v("CODMP"));
  } else if (purpose == QLatin1String("Codici Materia Prima-2")) {
    set(QStringLiteral("PARTNO"), v("CODMP"));
    set(QStringLiteral("MATERIALE"), v("CODMP1"));
  } else if (purpose == QStringLiteral("N° Descrizione (E-Mail)")) {
    set(QStringLiteral("RIFDESSTD"), v("SQZ"));
  } else if (purpose == QLatin1String("Reparti")) {
    set(QStringLiteral("CODICE_REP"), v("CODICE"));
    set(QStringLiteral("CODICE_IV1"), v("ALIQCOD"));
    set(QStringLiteral("PERC_IV1"), v("CODICE_IVA"));
    set(QStringLiteral("PERC_IN1"), v("PERC_IND"));
  } else if (purpose == QLatin1String("Centri Lavoro (Produzione)")) {
    set(QStringLiteral("CODCENTROC") + fieldSuffix, QVariant(qint32(v("CODICE").toLongLong())));
  } else if (purpose == QLatin1String("Centri Lavoro (Produzione) (Rilev. Tempi)")) {
    set(QStringLiteral("CODICE_CC"), v("CODICE"));
    set(QStringLiteral("DESCRIZ_CC"), v("DESCRIZION"));
  } else if (purpose == QLatin1String("Automezzi")) {
    set(QStringLiteral("MEZZOTRASP"), v("MEZZOTRASP"));
    set(QStringLiteral("AUTISTA"), v("AUTISTA"));
  } else if (purpose == QLatin1String("Tipologie Liste Prelievo")) {
    set(QStringLiteral("CODICE_TLP"), v("CODICE"));
  } else if (purpose == QLatin1String("Tipo Chiamate")) {
    set(QStringLiteral("CODICE_TC"), v("CODICE"));
  } else if (purpose == QLatin1String("Operatori (Schede Produz.)")) {
    set(QStringLiteral("OPERATORE"), left(v("NOMINATIVO"), 15));
  } else if (purpose == QLatin1String("Operatori (Rilev. Tempi)")) {
    set(QStringLiteral("CODICE_OPER"), v("CODICE"));
    set(QStringLiteral("OPERATORE"), left(v("NOMINATIVO"), 15));
  } else if (purpose == QLatin1String("Colori Materiale")) {
    set(QStringLiteral("COLOR"), v("XXX"));
    set(QStringLiteral("COSTOCOL"), v("COSTO"));
  } else if (purpose == QLatin1String("Colori Materiale-2")) {
    set(QStringLiteral("COLOR1"), v("XXX"));
    set(QStringLiteral("COSTOCOL1"), v("COSTO"));
  } else if (purpose == QLatin1String("Piani Produttivi")) {
    set(QStringLiteral("CODICE_OPER_PP"), v("CODICE"));
  } else if (purpose == QLatin1String("Banche")) {
    // The bank number is the first two characters of its reference.
    set(QStringLiteral("BANCAINC"), qint32(Val(v("RIFBANCA").toString().left(2))));
  } else if (purpose == QLatin1String("Nomenclature")) {
    set(QStringLiteral("NOMENCL"), v("CODICE"));
  } else if (purpose == QLatin1String("Gruppi di Listini")) {
    set(QStringLiteral("CODICE_MRC"), v("CODICE_MRC"));
    set(QStringLiteral("TIPO"), v("TIPO"));
    set(QStringLiteral("NOTE"), v("NOTE"));
  } else if (purpose == QLatin1String("Gruppi di Listini 1")) {
    set(QStringLiteral("CODICE_MRC1"), v("CODICE_MRC"));
    set(QStringLiteral("GRUPPO_MRC1"), v("TIPO"));
  } else if (purpose == QLatin1String("Gruppi (Articoli)")) {
    set(QStringLiteral("CODICE_MRC"), v("CODICE_MRC"));
    set(QStringLiteral("GRUPPO_MRC"), v("TIPO"));
    set(QStringLiteral("DATA1"), DataLav);
    set(QStringLiteral("NOMINATIVO"), QStringLiteral("> ") + DizionMsg(806).trimmed() + QStringLiteral(" <"));
  }
}

}  // namespace

// Checks the purpose, opens the list, lays out the picker and blocks in ShowModal; a confirmed
// pick is then checked, written and, for some purposes, saved. Errors from any of these steps are
// shown here and not passed on, so the caller gets no result to test.
void SeekXXXRs(QString& purpose, SeekXXXCaller* callerForm, db::Recordset& callerRs, QString& extra,
               const QVariantList& params) {
  SetMousePointer(vbHourglass);
  // QPointer turns null if the window is destroyed while events run, for instance along with its
  // parent. That is why frm is tested again after the list is opened and after the modal loop.
  QPointer<frmSeekXXX> frm = new frmSeekXXX(callerForm ? callerForm->CallerWindow() : nullptr);
  try {
    const bool centreField = purpose == QLatin1String("Centri Lavoro (Produzione)");
    // For the production work centres `extra` completes the target field's name.
    const QString fieldSuffix = centreField ? extra : QString();
    // For the production work centres an empty condition is passed, so the suffix never reaches
    // the SQL. With extra "2" the list is unfiltered and the pick goes to CODCENTROC2.
    const ElencoUsoXXX e = ElencoSeekXXXRs(purpose, centreField ? CondizioneSql() : CondizioneSql{extra, params}, ContestoDaGlobali());
    const Setup s = setupOf(purpose);
    // The statement and the layout are kept in separate places, so both must know the purpose
    // before the window is prepared.
    if (!e.valido || !s.valid)
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("SeekXXXRs"),
                       ErrorText(ERR_INVALID_CALL) + QStringLiteral(" (") + purpose + QLatin1Char(')'));
    frm->Tag = purpose;
    frm->setWindowTitle(DizionMsg(s.caption));
    QString path = Catalogo::Di(e.catalogo, PathDitta, PathAltro).percorso(), query = e.sql.sql;
    std::shared_ptr<db::Recordset> list;
    if (ApriDBAdo(frm, frm->DatXXX, path, query, frm->CnXXX, list, e.sql.params) == 0 && frm) {
      layOut(*frm, s, *list);
      if (purpose == QLatin1String("Aliquote Iva") && list->RecordCount() > 0) {
        // Opens on the caller's VAT code, or on the first rate.
        const bool current = !callerRs.Eof() && !callerRs.Bof();
        // Reading a value needs a current row; at either end of the recordset a null code stands
        // in and the list stays on its first rate.
        const QVariant code = current ? callerRs.Value(QStringLiteral("ALIQCOD")) : QVariant();
        list->MoveFirst();
        if (!code.isNull()) {
          // The code goes into the criterion as a whole number: a row holding "10" searches
          // CODICE_IVA = 10. The MoveFirst above makes the search cover the list from its start.
          list->Find(QStringLiteral("CODICE_IVA = ") + QString::number(qint64(Val(code.toString()))));
          // A failed search leaves the list past its end, where a confirm would find no current
          // row, so it returns to the first rate.
          if (list->Eof()) list->MoveFirst();
        }
      }
      // The picker only hides on a confirm: this opener writes the pick.
      frm->vrf->setText(QStringLiteral("00"));
      // The user works in the picker with the normal pointer; the hourglass returns for the
      // writing that follows.
      SetMousePointer(vbDefault);
      ShowModal(frm);
      SetMousePointer(vbHourglass);
      if (frm && frm->Confirmed()) {
        // A reference to the picker's own recordset, standing on the chosen row. It must be read
        // before the picker is deleted at the end.
        db::Recordset& pick = *frm->DatXXX->Recordset();
        bool stop = false;
        const bool addRow = isVariantOfArticle(purpose);
        // An empty recordset can hold no duplicate, and there is no first row to move to, so both
        // checks are skipped.
        if (addRow && callerRs.RecordCount() > 0) {
          callerRs.MoveFirst();
          callerRs.Find(CriterioVariante(pick.Value(QStringLiteral("XXX")).toString()));
          // A row was found, so this variant is already in the caller's list: the user is told and
          // nothing is added or written.
          if (!callerRs.Eof()) {
            MsgBox(DizionMsg(159), vbInformation, QStringLiteral("Morvo"));
            stop = true;
          } else if (callerRs.RecordCount() > 99) {
            MsgBox(DizionMsg(228) + QStringLiteral("'99'!"), vbInformation, QStringLiteral("Morvo"));
            stop = true;
          }
        }
        if (!stop && addRow) {
          int add = 2;
          QString none;
          bool noLock = false;
          // Runs only after the duplicate check, so a refused variant leaves no new row behind. A
          // result other than 0 means the row is not available, and the pick is dropped.
          stop = BlockDBAdo(add, callerRs, none, noLock) != 0;
        }
        if (!stop) {
          writeFields(purpose, fieldSuffix, callerRs, pick, callerForm);
          if (addRow || savedAtOnce(purpose)) {
            callerRs.Update();
            callerRs.MoveLast();
          }
          // Lets pending events run while the picker still exists; it is deleted only after the
          // error handling.
          DoEvents();
        }
      }
    }
  } catch (const MorvoError& e) {
    VisErr(e);
  } catch (const std::exception& e) {
    VisErr(AsMorvoError(e, QStringLiteral("SeekXXXRs")));
  }
  VisErr(MorvoError::none());
  // Placed after the catch blocks, so confirm, cancel and failure all pass here. If the window is
  // already gone the pointer is null and the delete does nothing.
  delete frm.data();
  // Done last, once the picker is gone, so that the focus is not given back to a window still
  // covered by it.
  if (callerForm && purpose != QLatin1String("Aliquote Iva")) callerForm->RiprendiFocus();
}
