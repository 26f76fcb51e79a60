// The confirm of the code-table picker: the chosen row handed over to the caller
// window registered under the key of the caller code.
#include "core/windows/MdErr.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdQuery.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "lookup/engine/MdElenchiXXX.h"
#include "lookup/windows/Chiamanti.h"
#include "lookup/windows/frmSeekXXX/frmSeekXXX.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;
using namespace seekxxx;

namespace {

// The registry key of a caller code; empty for a code that leads to no window.
QString keyOfCode(const QString& code) {
  // A leading asterisk means the code carries the registry key itself: "*Uno" gives "Uno", with
  // blanks around the key removed and without a look in the table below.
  if (code.startsWith(QLatin1Char('*'))) return code.mid(1).trimmed();
  // Two codes may lead to one window: "10" and "7010" both give "Duecento". The table is built
  // once, at the first call that gets this far.
  static const QHash<QString, QString> keys{
      {QStringLiteral("01"), QStringLiteral("Uno")},
      {QStringLiteral("10"), QStringLiteral("Duecento")},
      {QStringLiteral("7010"), QStringLiteral("Duecento")},
      {QStringLiteral("24"), QStringLiteral("Quattrocento")},
      {QStringLiteral("25"), QStringLiteral("Quattrocuno")},
      {QStringLiteral("2003"), QStringLiteral("Duemilatre")},
      {QStringLiteral("2005"), QStringLiteral("Duemilacinq")},
      {QStringLiteral("2006"), QStringLiteral("Duemilasei")},
      {QStringLiteral("2007"), QStringLiteral("Duemilasette")},
      {QStringLiteral("3004"), QStringLiteral("Tremilaquatt")},
  };
  // A code that is not in the table gives an empty key, which writeBack takes as "nothing to
  // write". "00" is such a code.
  return keys.value(code);
}

// Arithmetic on a stored number: an empty value counts as nothing.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Cuts a value to its first n characters for a shorter column. Null stays Null instead of turning
// into an empty text, so the target column also receives Null.
QVariant left(const QVariant& v, int n) { return v.isNull() ? v : QVariant(v.toString().left(n)); }

// A work centre added as a phase of a work sheet.
void workSheetPhase(SeekXXXCaller& c, db::Recordset& cc) {
  db::Recordset& sheet = RecordsetOf(c, QStringLiteral("DatFas"));
  db::Recordset& phases = RecordsetOf(c, QStringLiteral("DatFass"));
  // Read before the add starts, as the new phase needs the code of the sheet the caller window
  // stands on.
  const QVariant sheetCode = sheet.Value(QStringLiteral("CODICE"));
  int add = 2;
  QString none;
  bool noLock = false;
  // Any result but 0 means the add did not start, so the function leaves before a field is set.
  if (BlockDBAdo(add, phases, none, noLock) != 0) return;
  phases.SetValue(QStringLiteral("CODICE"), sheetCode);
  phases.SetValue(QStringLiteral("CODICE_CC"), cc.Value(QStringLiteral("CODICE")));
  phases.SetValue(QStringLiteral("DESCRIZ_CC"), left(cc.Value(QStringLiteral("DESCRIZION")), 20));
  phases.SetValue(QStringLiteral("UNITA_MIS1"), cc.Value(QStringLiteral("UNITA_MIS1")));
  phases.SetValue(QStringLiteral("NUMLAV_CC"), 1);
  phases.SetValue(QStringLiteral("COSTUNIT_CC"), cc.Value(QStringLiteral("COSTOL1")));
  // The phase is saved first and the list read again after it; in the other order the new row
  // would be missing from the caller's list.
  phases.Update();
  phases.Requery();
}

// A work centre added as a new phase of a production launch, with the cost of its
// launch row and the time of the launch.
void launchPhase(SeekXXXCaller& c, db::Recordset& cc) {
  DataControl& phasesDc = DataOf(c, QStringLiteral("DatLPF"));
  db::Recordset& phases = RecordsetOf(c, QStringLiteral("DatLPF"));
  db::Recordset& rows = RecordsetOf(c, QStringLiteral("DatLPP"));
  db::Recordset& launch = RecordsetOf(c, QStringLiteral("DatLP"));

  // These defaults stay when the launch has no phases yet or the first tool is not ticked: the new
  // phase then has no article and 0 in both references.
  QVariant article = QStringLiteral("");
  QVariant rifDist = 0, codSched = 0;
  if (phases.RecordCount() > 0) {
    ActiveBar& bar = BarOf(c, QStringLiteral("ActiveBar22"));
    // first() on an empty list is not allowed in Qt, so a bar without bands is turned into an
    // ordinary subscript error before the next line reaches for its first band.
    if (bar.bands().isEmpty()) throw MorvoError(ERR_SUBSCRIPT, QStringLiteral("frmSeekXXX"), ErrorText(ERR_SUBSCRIPT));
    // The first tool ticked: the phase belongs to the launch row that is shown.
    if (bar.bands().first()->Tools(0)->Checked()) {
      // With the tool ticked, the article and references come from the current phase. Without a
      // current row, or with a Tag that counts as 0 on the data control, there is nothing to take
      // them from: the user gets message 357 and no phase is added.
      if (phases.Eof() || phases.Bof() || Val(phasesDc.Tag()) == 0) {
        MsgBox(DizionMsg(357), vbInformation, QStringLiteral("Morvo"));
        return;
      }
      // Taken before BlockDBAdo starts the new row, because the same recordset is then used to
      // fill that row.
      article = phases.Value(QStringLiteral("CODICE"));
      rifDist = phases.Value(QStringLiteral("RIFDIST"));
      codSched = phases.Value(QStringLiteral("CODSCHED"));
    }
  }
  const QVariant codLanc = launch.Value(QStringLiteral("CODLANC"));
  // Used for the sums only, with Null as 0. The unit cost column below gets the stored value
  // itself, so a Null there stays Null.
  const double cost = num(cc.Value(QStringLiteral("COSTOL1")));

  int add = 2;
  QString none;
  bool noLock = false;
  if (BlockDBAdo(add, phases, none, noLock) != 0) return;
  const double timeTotal = 1;
  phases.SetValue(QStringLiteral("CODLANC"), codLanc);
  phases.SetValue(QStringLiteral("CODICE"), article);
  phases.SetValue(QStringLiteral("CODICE_CC"), cc.Value(QStringLiteral("CODICE")));
  phases.SetValue(QStringLiteral("DESCRIZ_CC"), left(cc.Value(QStringLiteral("DESCRIZION")), 20));
  phases.SetValue(QStringLiteral("UNITA_MIS1"), cc.Value(QStringLiteral("UNITA_MIS1")));
  phases.SetValue(QStringLiteral("NUMLAV_CC"), 1);
  phases.SetValue(QStringLiteral("COSTUNIT_CC"), cc.Value(QStringLiteral("COSTOL1")));
  // The phase starts with a count of 1, so its total equals the unit cost: COSTOL1 of 12.5 gives a
  // total of 12.5, and a Null COSTOL1 gives 0.
  phases.SetValue(QStringLiteral("COSTTOT_CC"), 1 * cost);
  phases.SetValue(QStringLiteral("TEMPUNIT_CC"), 1);
  phases.SetValue(QStringLiteral("TEMPTOT_CC"), timeTotal);
  phases.SetValue(QStringLiteral("RIFDIST"), rifDist);
  phases.SetValue(QStringLiteral("CODSCHED"), codSched);
  phases.SetValue(QStringLiteral("FI"), 1);
  // The phase is saved before the totals of the launch are touched; an add that was refused above
  // therefore changes neither cost nor time.
  phases.Update();
  phases.MoveLast();

  // The launch row the phase belongs to bears its cost (none found: no change).
  CondizioneSql q = SqlRigaLancioXXX(codLanc.toLongLong(), rifDist.toLongLong());
  QString key = QStringLiteral("SQZ");
  // The recordset of the launch rows is itself searched again, with the launch code and the
  // reference as parameters. An error ends the function before either total is changed.
  if (EsegueFindMltp(rows.Info(), QString(), q.sql, rows, key, q.params) != 0) return;
  if (!rows.Eof() && !rows.Bof()) {
    int save = 1;
    // Adds to what the row already bears: a COSTO of 100 and a centre at 12.5 give 112.5, and a
    // Null COSTO counts as 0. When this update fails, the launch time below is left alone.
    if (AggRecAdo(save, rows, QStringLiteral("COSTO"), num(rows.Value(QStringLiteral("COSTO"))) + cost) != 0) return;
  }
  int save = 1;
  // The launch gains the time of the new phase, 1, even when no launch row was found above.
  AggRecAdo(save, launch, QStringLiteral("TEMPOTOT"), num(launch.Value(QStringLiteral("TEMPOTOT"))) + timeTotal);
}

// A work centre chosen for a time record of a job order.
void timeRecordCentre(SeekXXXCaller& c, db::Recordset& cc, const db::ConnectionInfo& pickerConn) {
  auto v = [&](const char* f) { return cc.Value(QLatin1String(f)); };
  SetText(c, QStringLiteral("Text2"), v("CODICE"));
  SetText(c, QStringLiteral("MaskEdBox5"), v("DESCRIZION"));
  // A Null note leaves the box as it is, so a text already typed there survives. The same holds
  // for Text7, Text8 and Text12 below.
  if (!v("NOTE").isNull()) SetText(c, QStringLiteral("MaskEdBox7"), v("NOTE"));
  SetText(c, QStringLiteral("Text6"), v("UNITA_MIS1"));
  if (!v("PCPART").isNull()) SetText(c, QStringLiteral("Text7"), v("PCPART"));
  if (!v("ANALIT").isNull()) SetText(c, QStringLiteral("Text8"), v("ANALIT"));
  if (!v("CODCENTROC").isNull()) SetText(c, QStringLiteral("Text12"), v("CODCENTROC"));
  SetText(c, QStringLiteral("Text5"), v("TIPP"));

  QComboBox& types = ComboOf(c, QStringLiteral("Combo1"));
  types.setEnabled(true);
  // The types of a centre chosen earlier must go first, or they would be mixed with the new ones.
  types.clear();
  // The item data keeps the column number, not the place in the list. With TIPOLAV1 and TIPOLAV3
  // filled and TIPOLAV2 blank, the list has two items, with data 1 and 3.
  for (int i = 1; i <= 10; ++i) {
    const QVariant t = cc.Value(QStringLiteral("TIPOLAV%1").arg(i));
    // Each labour type keeps its own number, whatever gaps lie before it.
    if (!t.isNull() && !t.toString().trimmed().isEmpty()) types.addItem(t.toString().trimmed(), i);
  }
  if (types.count() > 0) types.setCurrentIndex(0);
  // The unit cost of the type shown first (COSTOL1 when no type has a name).
  const int first = types.count() > 0 ? types.itemData(0).toInt() : 1;
  // The number in the item data picks the matching cost column: when TIPOLAV3 is the first type
  // with a name, the cost comes from COSTOL3.
  SetText(c, QStringLiteral("MaskEdBox4"), cc.Value(QStringLiteral("COSTOL%1").arg(first)));

  // The customer's mark-up or discount at this work centre; none when the customer
  // has none there (not the one of a centre chosen before).
  const QVariant party = RecordsetOf(c, QStringLiteral("DatMov")).Value(QStringLiteral("CODICE_CF"));
  // Cleared ahead of the query, so that an empty result or an early end leaves no percentage of
  // another centre in the Tag.
  TextBoxOf(c, QStringLiteral("Text2")).Tag.clear();
  std::shared_ptr<db::Recordset> sc;
  CondizioneSql q = SqlScontoCentroXXX(v("CODICE").toLongLong(), party.toLongLong());
  QString none;
  QueryDB3(pickerConn, sc, QString(), q.sql, none, 0, q.params);
  // The pointer starts out null and the query has to fill it, hence the tests for a recordset and
  // for its being open before its rows are counted.
  if (sc && sc->IsOpen() && sc->RecordCount() > 0) {
    const QVariant r = sc->Value(0);
    TextBoxOf(c, QStringLiteral("Text2")).Tag = r.isNull() ? QString() : QString::number(r.toDouble(), 'g', 15);
  }
}

}  // namespace

// Copies the picker's current row into the caller window. The code in vrf decides which window,
// the purpose in Tag decides which fields and controls; both must fit together, since the names
// looked up in the caller belong to that purpose. Most of the work is plain copying, while the
// work-centre purposes go through the helpers above.
void frmSeekXXX::writeBack() {
  const QString key = keyOfCode(vrf->text());
  // Leaves before the registry is asked, because an empty key could not name a window.
  if (key.isEmpty()) return;
  // A key that is not registered is an error of the registry (5).
  SeekXXXCaller& c = *AsCaller(CollForm.Item(key));
  db::Recordset& pick = *DatXXX->Recordset();
  auto v = [&](const char* f) { return pick.Value(QLatin1String(f)); };
  SetMousePointer(vbHourglass);

  if (Tag == QLatin1String("Gruppi Merceologici")) {
    db::Recordset& head = RecordsetOf(c, QStringLiteral("DatMov"));
    head.SetValue(QStringLiteral("CODICE_MRC"), v("CODICE_MRC"));
    head.SetValue(QStringLiteral("GRUPPO_MRC"), v("TIPO"));
    // A Null account in the group keeps the one the header already has, unlike the article
    // accounts in the next branch.
    if (!v("PCPART").isNull()) head.SetValue(QStringLiteral("PCPART"), v("PCPART").toString().trimmed());
  } else if (Tag == QLatin1String("Gruppi Merceologici (Articoli)")) {
    db::Recordset& art = RecordsetOf(c, QStringLiteral("DatArticol"));
    // Emptied first, so that an article moved to a group without accounts does not keep those of
    // its former group.
    art.SetValue(QStringLiteral("PCPARTA"), QString());
    if (!v("PCPARTA").isNull()) art.SetValue(QStringLiteral("PCPARTA"), v("PCPARTA"));
    art.SetValue(QStringLiteral("PCPARTV"), QString());
    if (!v("PCPARTV").isNull()) art.SetValue(QStringLiteral("PCPARTV"), v("PCPARTV"));
    art.SetValue(QStringLiteral("CODICE_MRC"), v("CODICE_MRC"));
    art.SetValue(QStringLiteral("CODICE_MRC1"), v("TIPO"));
    art.SetValue(QStringLiteral("NOFATMLT"), v("NOFATMLT"));
  } else if (Tag == QLatin1String("Automezzi")) {
    RecordsetOf(c, QStringLiteral("DatMov")).SetValue(QStringLiteral("MEZZOTRASP"), v("MEZZOTRASP"));
  } else if (Tag == QLatin1String("Tipologie")) {
    SetText(c, QStringLiteral("Text27"), v("TIPANA"));
  } else if (Tag == QLatin1String("Piano dei Conti (Finance)")) {
    // The other site's account is written under the site's record lock and saved.
    db::Recordset& site = RecordsetOf(c, QStringLiteral("DatSedi"));
    // The site's first column is passed as the lock field. A result other than 0 ends the write
    // before a field is set.
    int mode = 1;
    bool locked = false;
    QString lockField = site.FieldName(0);
    if (BlockDBAdo(mode, site, lockField, locked) != 0) return;
    try {
      site.SetValue(QStringLiteral("NUMCONTO"), v("CODCONTO"));
      site.SetValue(QStringLiteral("DESCR1"), v("DESCR1"));
      site.SetValue(QStringLiteral("DESCR2"), v("DESCR2"));
    } catch (const MorvoError&) {
      // The pending changes are dropped before the lock is released, and the error then goes on to
      // the caller of writeBack. Without this step a failed field would leave the record locked.
      site.CancelUpdate();
      int keep = 0;
      SBlockDBAdo(site, keep, locked);
      throw;
    }
    int keep = 0;
    if (SBlockDBAdo(site, keep, locked) != 0) return;
  } else if (Tag == QLatin1String("Schede di Lavorazione")) {
    db::Recordset& bom = RecordsetOf(c, QStringLiteral("DatDist"));
    bom.SetValue(QStringLiteral("CODSCH"), v("CODICE"));
    bom.SetValue(QStringLiteral("DESSCH"), v("DESCRIZION"));
    bom.SetValue(QStringLiteral("COSTFISS"), v("COSTFISS"));
  } else if (Tag == QLatin1String("Centri di Lavoro")) {
    workSheetPhase(c, pick);
  } else if (Tag == QLatin1String("Centri di Lavoro (Produzione)")) {
    launchPhase(c, pick);
  } else if (Tag == QLatin1String("Centri di Lavoro (Rilevamento)")) {
    // The discount query needs a connection of its own, so the helper also gets the connection
    // data of the picker's list.
    timeRecordCentre(c, pick, DatXXX->ConnectionString());
  } else if (Tag == QLatin1String("Movimenti di Produzione (Produzione)")) {
    SetText(c, QStringLiteral("Text10"), v("CODLANC"));
    SetText(c, QStringLiteral("Text9"), v("DESCRLANC"));
  } else if (Tag == QLatin1String("Operatori (Produzione)") || Tag == QLatin1String("Operatori - Badge, Barcode")) {
    SetText(c, QStringLiteral("Text6"), v("CODICE"));
    SetText(c, QStringLiteral("Text7"), v("NOMINATIVO"));
  } else if (Tag == QLatin1String("Centri Lavoro (Produzione)")) {
    SetText(c, QStringLiteral("Text5"), v("CODICE"));
    SetText(c, QStringLiteral("Text3"), v("DESCRIZION"));
  } else if (Tag == QLatin1String("Scheda Lavoro (Produzione)")) {
    SetText(c, QStringLiteral("Text4"), v("CODICE"));
    SetText(c, QStringLiteral("Text2"), v("DESCRIZION"));
  } else {
    // A purpose without a branch writes nothing into the caller window.
    return;
  }
  // Lets waiting events run, so the caller window can repaint with its new values.
  DoEvents();
}
