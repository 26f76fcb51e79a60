/*
 * Opens a code table in a modal search dialog and, for some titles, copies the chosen row into the
 * boxes of the window that asked. The title string drives it all: it selects the list, may carry a
 * search key between asterisks in front, and a final "+" means that the pick goes back to the
 * caller. SeekXXX strips the key, finds the list, opens its recordset, lays out the grid by
 * family, and adds the "+" where the title calls for it. The copy happens after the dialog is
 * confirmed and before it is deleted, because it reads the dialog's own recordset.
 */
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"

#include <QPointer>

#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "lookup/engine/MdElenchiXXX.h"
#include "lookup/windows/frmSeekXXX/frmSeekXXX.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"

using namespace morvo;
using namespace seekxxx;

namespace {

// A caption above 0 is a message number; with 0 the heading is the field's name, as for DESCR2 in
// the accounts list.
GridColumn column(const QString& field, int caption, int width, int alignment = dbgGeneral, const QString& format = QString()) {
  GridColumn c = GridColumn::Of(caption > 0 ? DizionMsg(caption) : field, field, width);
  c.Alignment = alignment;
  c.NumberFormat = format;
  return c;
}

// The field at a position of the list, as the grid binds columns in table order.
QString fieldAt(const db::Recordset& rs, int i) { return i < rs.FieldCount() ? rs.FieldName(i) : QString(); }

// Sets the grid's columns and adapts the search boxes to the family. The recordset must already be
// open, because some columns are found by position through fieldAt, which gives an empty name when
// the list has fewer fields.
void layOut(frmSeekXXX& frm, FamigliaXXX family, db::Recordset& rs) {
  QVector<GridColumn> cols;
  // For dates kept as numbers: the leading 0 restores the digit a number loses, so 50324 reads
  // 05-03-24.
  const QString dateFormat = QStringLiteral("0#-##-##");
  switch (family) {
    case FamigliaXXX::Gruppi:
      cols = {column(QStringLiteral("CODICE_MRC"), 1142, 800, dbgCenter), column(QStringLiteral("TIPO"), 1143, 900, dbgCenter),
              column(QStringLiteral("NOTE"), 995, 3500)};
      // Group codes have at most four characters, turned to upper case by the mask.
      frm.MaskEdBox1->setMaxLength(4);
      frm.MaskEdBox1->SetMask(QStringLiteral(">&&&&"));
      frm.SetBoxWidth(frm.MaskEdBox1, 800);
      break;
    case FamigliaXXX::Automezzi:
      cols = {column(QStringLiteral("CODICE"), 1142, 800, dbgCenter), column(QStringLiteral("MEZZOTRASP"), 1146, 2500),
              column(fieldAt(rs, 2), 813, 2500)};
      break;
    case FamigliaXXX::Tipologie:
      cols = {column(QStringLiteral("CODICE"), 1142, 800, dbgCenter), column(QStringLiteral("TIPANA"), 1134, 3000),
              column(QStringLiteral("XXX"), 995, 3500)};
      // This family also searches by description: the second box is moved and widened, the window
      // grows to hold it, and the tab order leads from the code to it.
      frm.MaskEdBox2->SetMask(QStringLiteral(">") + QString(50, QLatin1Char('&')));
      frm.SetBoxLeft(frm.MaskEdBox2, 4700);
      frm.SetBoxWidth(frm.MaskEdBox2, 3000);
      frm.MaskEdBox2->show();
      QWidget::setTabOrder(frm.MaskEdBox1, frm.MaskEdBox2);
      frm.SetWidthTwips(8650);
      break;
    case FamigliaXXX::Colori:
      cols = {column(QStringLiteral("CODICE"), 1142, 800, dbgCenter), column(QStringLiteral("XXX"), 1540, 3300)};
      break;
    case FamigliaXXX::Conti:
      cols = {column(QStringLiteral("CODCONTO"), 1084, 900, dbgCenter), column(QStringLiteral("DESCR1"), 808, 3300),
              column(QStringLiteral("DESCR2"), 0, 2500)};
      // The second box takes digits here, up to six.
      frm.MaskEdBox2->SetMask(QStringLiteral("######"));
      frm.MaskEdBox2->show();
      break;
    case FamigliaXXX::SchedeLavoro:
      cols = {column(QStringLiteral("CODICE"), 1142, 800, dbgCenter), column(fieldAt(rs, 1), 1148, 3300),
              column(fieldAt(rs, 2), 1149, 1000, dbgCenter, dateFormat),
              column(fieldAt(rs, 3), 1150, 1000, dbgCenter, dateFormat)};
      frm.Frame1->show();
      frm.Check1->hide();
      break;
    case FamigliaXXX::CentriLavoro:
      cols = {column(QStringLiteral("CODICE"), 1142, 800, dbgCenter), column(fieldAt(rs, 1), 1137, 3100),
              column(fieldAt(rs, 2), 1151, 800, dbgCenter)};
      break;
    case FamigliaXXX::Operatori:
      cols = {column(QStringLiteral("CODICE"), 1142, 800, dbgCenter), column(fieldAt(rs, 1), 1086, 3000),
              column(fieldAt(rs, 2), 1152, 1500), column(fieldAt(rs, 3), 1153, 1500)};
      break;
    case FamigliaXXX::Utenti:
      cols = {column(QStringLiteral("UTENTE"), 1154, 1500), column(fieldAt(rs, 1), 1101, 1000, dbgCenter),
              column(fieldAt(rs, 2), 1155, 1500), column(fieldAt(rs, 3), 1156, 1000, dbgCenter)};
      // This list is for viewing: neither the code box nor "Conferma" can be used.
      frm.MaskEdBox1->setEnabled(false);
      frm.ActiveBar21.Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Conferma"))->SetEnabled(false);
      break;
    // SeekXXX throws before getting here with this value; the case keeps the switch complete.
    case FamigliaXXX::Nessuna:
      break;
  }
  frm.GridXXX->SetColumns(cols);
  frm.GridXXX->ReBind();
}

// The titles whose pick comes back to the opener.
bool returnsToOpener(const QString& title) {
  // The group titles match by prefix, the others exactly. An exact title that already ends in "+"
  // is not matched and so gets no second one, but a group title must come without it: "Gruppi
  // Merc.++" would match nothing in copyPick.
  return title.startsWith(QLatin1String("Gruppi Merc.")) || title == QLatin1String("Tipologie (Fatturati)") ||
         title == QLatin1String("Tipologie (Documenti)") || title == QLatin1String("Colori Materiale") ||
         title == QLatin1String("Centri di Lavoro (Commesse)") || title == QLatin1String("Centri di Lavoro (S.P.)") ||
         title == QLatin1String("Operatori (Commesse)") || title == QLatin1String("Ricerca Operatori Scontrini");
}

// Builds the code for the dialog's vrf label. The tests run from weakest to strongest and each
// overwrites the one before: caller's Tag, title, search key, final "+". "Piano dei Conti
// (Finance)" gives "7010", with key 12 it gives "*12", and a title ending in "+" gives "00"
// whatever came before.
QString callerCode(const QString& title, const QString& key, SeekXXXCaller* caller) {
  QString code;
  const QString callerTag = caller ? caller->CallerTag() : QString();
  if (callerTag == QLatin1String("Articoli di magazzino")) code = QStringLiteral("01");
  if (callerTag == QLatin1String("Dati Trasporto")) code = QStringLiteral("10");
  static const QHash<QString, QString> byTitle{
      {QStringLiteral("Piano dei Conti (Finance)"), QStringLiteral("7010")},
      {QStringLiteral("Schede di Lavorazione"), QStringLiteral("24")},
      {QStringLiteral("Centri di Lavoro"), QStringLiteral("25")},
      {QStringLiteral("Operatori (Produzione)"), QStringLiteral("2006")},
      {QStringLiteral("Operatori - Badge, Barcode"), QStringLiteral("2007")},
      {QStringLiteral("Centri di Lavoro (Produzione)"), QStringLiteral("2003")},
      {QStringLiteral("Centri Lavoro (Produzione)"), QStringLiteral("2005")},
      {QStringLiteral("Scheda Lavoro (Produzione)"), QStringLiteral("2005")},
      {QStringLiteral("Centri di Lavoro (Rilevamento)"), QStringLiteral("3004")},
  };
  if (byTitle.contains(title)) code = byTitle.value(title);
  if (!key.isEmpty()) code = QStringLiteral("*") + key;
  if (title.endsWith(QLatin1Char('+'))) code = QStringLiteral("00");
  return code;
}

// The pick copied into the caller's boxes, for the titles that return it.
void copyPick(const QString& title, SeekXXXCaller& c, db::Recordset& pick) {
  // Reads a field of the pick's current row by name.
  auto v = [&](const char* f) { return pick.Value(QLatin1String(f)); };
  // Titles are compared with their "+". Those that returnsToOpener does not list, such as
  // "Automezzi+", get here only if the opener wrote the "+" itself. A title with no branch copies
  // nothing.
  if (title == QLatin1String("Gruppi Merc.+")) {
    SetText(c, QStringLiteral("MaskEdBox5"), v("CODICE_MRC"));
    SetText(c, QStringLiteral("MaskEdBox3"), v("TIPO"));
    CheckBox& check = CheckOf(c, QStringLiteral("Check1"));
    // Choosing a group clears the check box, but one the caller has disabled keeps its value.
    if (check.isEnabled()) check.SetValue(0);
  } else if (title == QLatin1String("Gruppi Merc.\\Giornale+")) {
    // The same list as above, but this title returns the notes rather than the type, and into
    // other boxes.
    SetText(c, QStringLiteral("Text2"), v("CODICE_MRC"));
    SetText(c, QStringLiteral("MaskEdBox6"), v("NOTE"));
  } else if (title == QLatin1String("Automezzi+")) {
    SetText(c, QStringLiteral("MaskEdBox9"), v("MEZZOTRASP"));
  } else if (title == QLatin1String("Tipologie (Documenti)+")) {
    SetText(c, QStringLiteral("MaskEdBox6"), v("TIPANA"));
  } else if (title == QLatin1String("Tipologie (Fatturati)+")) {
    SetText(c, QStringLiteral("MaskEdBox3"), v("TIPANA"));
  } else if (title == QLatin1String("Colori Materiale+")) {
    SetText(c, QStringLiteral("Text5"), v("XXX"));
  } else if (title == QLatin1String("Schede di Lavorazione+")) {
    SetText(c, QStringLiteral("MaskEdBox1"), v("DESCRIZION"));
  } else if (title.startsWith(QLatin1String("Centri di Lavoro"))) {
    SetText(c, QStringLiteral("MaskEdBox5"), v("CODICE"));
    // "se)+" is the end of "(Commesse)+". These two variants also return the description; a title
    // such as "Centri di Lavoro (Produzione)+" returns the code alone.
    if (title.endsWith(QLatin1String("(S.P.)+")) || title.endsWith(QLatin1String("se)+")))
      SetText(c, QStringLiteral("MaskEdBox3"), v("DESCRIZION"));
  } else if (title == QLatin1String("Operatori (Commesse)+")) {
    SetText(c, QStringLiteral("Text3"), v("CODICE"));
    SetText(c, QStringLiteral("MaskEdBox4"), v("NOMINATIVO"));
  } else if (title == QLatin1String("Ricerca Operatori Scontrini+")) {
    const QVariant name = v("NOMINATIVO");
    // A null name is passed on as null, not turned into an empty string; otherwise the first 20
    // characters are kept.
    SetText(c, QStringLiteral("MaskEdBox3"), name.isNull() ? name : QVariant(name.toString().left(20)));
  }
}

}  // namespace

// The title is changed in place: on return it has lost its key and may have gained a "+", so the
// opener must not expect its string untouched. Without a caller the dialog has no parent and
// nothing is copied.
void SeekXXX(QString& title, SeekXXXCaller* caller) {
  SetMousePointer(vbHourglass);
  // The pointer turns null if the dialog is destroyed while it is open, for instance along with
  // its parent; hence the repeated tests of frm below.
  QPointer<frmSeekXXX> frm = new frmSeekXXX(caller ? caller->CallerWindow() : nullptr);
  try {
    QString key;
    // "*ABC*Colori Materiale" gives key "ABC" and title "Colori Materiale". Without a second
    // asterisk the title stays whole and the key empty.
    if (title.startsWith(QLatin1Char('*'))) {
      const qsizetype end = title.indexOf(QLatin1Char('*'), 1);
      if (end > 0) {
        key = title.mid(1, end - 1).trimmed();
        title = title.mid(end + 1);
      }
    }
    const ElencoXXX list = ElencoSeekXXX(title);
    // An unknown title becomes an error that names it, shown by the handler below.
    if (list.famiglia == FamigliaXXX::Nessuna)
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("SeekXXX"),
                       ErrorText(ERR_INVALID_CALL) + QStringLiteral(" (") + title + QLatin1Char(')'));
    frm->Tag = list.tag;
    frm->setWindowTitle(DizionMsg(list.didascalia));
    QString path = Catalogo::Di(list.catalogo, PathDitta, PathAltro).percorso(), source = list.sorgente;
    std::shared_ptr<db::Recordset> rs;
    // 0 means the list was opened; otherwise the dialog is not shown and the cleanup below still
    // runs.
    if (ApriDBAdo(frm, frm->DatXXX, path, source, frm->CnXXX, rs) == 0 && frm) {
      layOut(*frm, list.famiglia, *rs);
      // Must follow the list lookup, which uses the title as given, and precede callerCode, which
      // answers "00" to the "+".
      if (returnsToOpener(title)) title += QLatin1Char('+');
      const QString code = callerCode(title, key, caller);
      if (!code.isEmpty()) frm->vrf->setText(code);
      // The normal pointer returns while the user chooses, then the hourglass covers the copy.
      SetMousePointer(vbDefault);
      ShowModal(frm);
      SetMousePointer(vbHourglass);
      if (frm && frm->Confirmed() && title.endsWith(QLatin1Char('+')) && caller)
        copyPick(title, *caller, *frm->DatXXX->Recordset());
    }
  } catch (const MorvoError& e) {
    // Errors are shown here and go no further, so the opener gets no exception of these types and
    // the cleanup runs after them too.
    VisErr(e);
  } catch (const std::exception& e) {
    VisErr(AsMorvoError(e, QStringLiteral("SeekXXX")));
  }
  VisErr(MorvoError::none());
  // Deleted after the copy, which reads its recordset; if the dialog is already gone the pointer
  // is null and delete does nothing. The caller takes the focus back last, whether or not a row
  // was picked.
  delete frm.data();
  if (caller) caller->RiprendiFocus();
}
