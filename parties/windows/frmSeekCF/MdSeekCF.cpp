/*
 * Carries out the confirmation of a party in the picker. ConfermaCF takes the caller code and the
 * party kind from the picker, finds the caller's window through ChiaveChiamanteCF, runs the credit
 * and document checks, then lets scrivi write the party where that code wants it. Document heads
 * go on to CopiaCFDocumento; the other codes fill recordsets, text boxes or grids of the caller
 * here. The EsitoCF that comes back decides whether the picker stays open, and a caller without
 * the needed member raises an exception that ConfermaCF shows.
 */
#include "parties/windows/frmSeekCF/MdSeekCF.h"

#include <initializer_list>

#include "core/windows/MdErr.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdQuery.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/Chiamanti.h"
#include "parties/windows/MdCFDiz.h"
#include "parties/windows/frmSeekCF/MdCopiaCF.h"
#include "parties/engine/MdRicercaCF.h"
#include "parties/engine/MdStdDocCF.h"
#include "parties/engine/RigaCF.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");

}  // namespace

// Turns a caller code into the key under which CollForm keeps the caller's window. Several codes
// can share a window, for instance 10 and 100, because one window may ask for different parties.
// An empty key means that the code has no caller.
QString ChiaveChiamanteCF(const QString& code) {
  const QString c = code.trimmed();
  bool ok = false;
  const int n = c.toInt(&ok);
  auto num = [&](std::initializer_list<int> l) {
    // A code that is not a whole number can match only the text and prefix rules.
    if (!ok) return false;
    for (int x : l)
      if (x == n) return true;
    return false;
  };
  auto txt = [&](std::initializer_list<const char*> l) { return CodiceTra(c, l); };
  // In the order of the table: a later match replaces an earlier one.
  QString key;
  if (num({2, 222})) key = QStringLiteral("Due");
  if (num({8, 88, 888})) key = QStringLiteral("Otto");
  if (num({10, 100})) key = QStringLiteral("Dieci");
  if (num({11, 111})) key = QStringLiteral("Undici");
  if (num({12, 122, 1222, 12222})) key = QStringLiteral("Dodici");
  if (num({13, 133, 1333})) key = QStringLiteral("Tredici");
  if (num({14, 144})) key = QStringLiteral("Quattordici");
  if (num({16})) key = QStringLiteral("Sedici");
  if (num({33, 333})) key = QStringLiteral("Trentatre");
  if (num({36, 366})) key = QStringLiteral("Trentasei");
  if (num({37, 377})) key = QStringLiteral("Trentasette");
  if (num({38, 388})) key = QStringLiteral("Trentaotto");
  if (num({15, 155})) key = QStringLiteral("Quindici");
  if (num({17})) key = QStringLiteral("Diciasette");
  if (num({18})) key = QStringLiteral("Diciotto");
  if (num({19})) key = QStringLiteral("Dicianove");
  if (num({29})) key = QStringLiteral("Ventinove");
  if (num({3010})) key = QStringLiteral("Tremiladieci");
  if (num({5}) || txt({"555", "5555"})) key = QStringLiteral("Cinque");
  if (num({6}) || txt({"666", "6666", "66666", "4001"})) key = QStringLiteral("Sei");
  if (num({7}) || txt({"777", "7777"})) key = QStringLiteral("Sette");
  if (num({4000}) || txt({"444", "40000"})) key = QStringLiteral("Quattromila");
  if (num({20, 200})) key = QStringLiteral("Venti");
  if (num({22})) key = QStringLiteral("Ventidue");
  if (num({23})) key = QStringLiteral("Ventitre");
  if (num({24})) key = QStringLiteral("Ventiquatt");
  if (num({30})) key = QStringLiteral("Trenta");
  if (num({40})) key = QStringLiteral("Quaranta");
  if (num({41})) key = QStringLiteral("Quarantauno");
  if (num({42})) key = QStringLiteral("Quarantadue");
  if (num({5000})) key = QStringLiteral("Cinquanta");
  if (num({5111})) key = QStringLiteral("Cinquantuno");
  if (num({1})) key = QStringLiteral("Duecentoqua");
  if (num({55, 56})) key = QStringLiteral("Duecentouno");
  // One shared key for many codes: the window is the same, while scrivi still tells the codes
  // apart to choose the boxes to fill.
  if (num({44, 50, 62, 65, 68, 688, 6888, 202, 211, 21, 606, 6060, 6061, 607, 2100, 2101, 3103, 7001}))
    key = QStringLiteral("Duecento");
  if (num({54})) key = QStringLiteral("Cinquantqua");
  if (num({60, 61})) key = QStringLiteral("TrecentoDue");
  if (num({600})) key = QStringLiteral("Sessanta");
  if (num({6001, 6002, 6003})) key = QStringLiteral("Seicento");
  // The prefix takes in 602, 6021 and other codes that begin so, whatever follows the three
  // digits.
  if (num({6022}) || c.left(3) == QLatin1String("602")) key = QStringLiteral("Seicentodue");
  if (c.left(3) == QLatin1String("603")) key = QStringLiteral("Seicentotre");
  if (num({608, 6080})) key = QStringLiteral("Seicentoott");
  if (num({801})) key = QStringLiteral("Ottocentouno");
  if (num({63})) key = QStringLiteral("Trecentosett");
  if (num({64})) key = QStringLiteral("Trecentoquat");
  if (num({70})) key = QStringLiteral("Settanta");
  if (num({71})) key = QStringLiteral("Settantuno");
  if (num({72})) key = QStringLiteral("Settantdue");
  if (num({75})) key = QStringLiteral("Settantcin");
  if (num({310})) key = QStringLiteral("Trecentodie");
  if (num({404})) key = QStringLiteral("Quattrocqua");
  if (num({405})) key = QStringLiteral("Quattroccin");
  if (num({500})) key = QStringLiteral("Cinquecento");
  if (num({1002})) key = QStringLiteral("Milledue");
  if (num({1003})) key = QStringLiteral("Milletre");
  if (num({1005})) key = QStringLiteral("Millecinque");
  if (num({1006})) key = QStringLiteral("Millesei");
  if (num({1010})) key = QStringLiteral("Milledieci");
  if (num({2000})) key = QStringLiteral("Duemila");
  if (num({2001, 2011})) key = QStringLiteral("Duemilauno");
  if (num({2002})) key = QStringLiteral("Duemiladue");
  if (num({2020})) key = QStringLiteral("Duemilaventi");
  if (num({2030})) key = QStringLiteral("Duemilatrent");
  if (num({2200})) key = QStringLiteral("Duemiladuece");
  if (num({2300})) key = QStringLiteral("Duemilatrece");
  if (num({3000})) key = QStringLiteral("Tremila");
  if (num({3001})) key = QStringLiteral("Tremilauno");
  if (num({3020})) key = QStringLiteral("Tremilaventi");
  if (num({3100})) key = QStringLiteral("Tremilacento");
  if (num({3101})) key = QStringLiteral("Tremilacentu");
  if (num({3500})) key = QStringLiteral("Tremilacinq");
  if (num({3600})) key = QStringLiteral("Tremilaseic");
  if (num({5002})) key = QStringLiteral("Cinquemildue");
  if (num({5003})) key = QStringLiteral("Cinquemiltre");
  if (num({5004})) key = QStringLiteral("Cinquemilqua");
  if (num({7003})) key = QStringLiteral("Settemilatre");
  if (num({7004})) key = QStringLiteral("Settemilaqua");
  if (num({9001})) key = QStringLiteral("Novemilauno");
  if (num({9012})) key = QStringLiteral("Novemiladodi");
  // No rule returns early, so a rule added for a code that is already listed wins only if it
  // stands lower down.
  return key;
}

namespace {

// One confirmation: the picker, its caller and the chosen party.
struct Conferma {
  frmSeekCF* p;
  // Null when the code has no key; ConfermaCF then does not call scrivi.
  ChiamanteCF* caller;
  QString code;
  QString kind;
  // The picker's live list, so the values are those of its current row.
  db::Recordset& party;

  QVariant pv(const char* f) const { return party.Value(QLatin1String(f)); }
  // Reads by grid position through the column's field. Column 0 is used as the code and column 1
  // as the name, so reordering the grid would change what is written to the callers.
  QString cell(int col) const { return Testo(party.Value(p->GridSeekCF->Columns()[col].DataField)); }
  QVariant cellValue(int col) const { return party.Value(p->GridSeekCF->Columns()[col].DataField); }

  // Gives the recordset of a caller's control, or throws with the member's name and the code when
  // the control or its recordset is missing. Write-backs use it so that a caller lacking a member
  // ends in a message and not in a null access.
  db::Recordset& dat(morvo::DataControl* dc, const char* name) const {
    if (!dc || !dc->Recordset()) throw MembroMancante(QLatin1String(name), code);
    return *dc->Recordset();
  }
  QLineEdit* box(const char* name) const {
    QLineEdit* b = caller ? caller->Casella(QLatin1String(name)) : nullptr;
    if (!b) throw MembroMancante(QLatin1String(name), code);
    return b;
  }
  // Looks in the band Principale of the caller's bar; only the bar itself is checked for being
  // there.
  morvo::Tool* tool(const char* name) const {
    morvo::ActiveBar* bar = caller ? caller->ActiveBarPrc() : nullptr;
    if (!bar) throw MembroMancante(QStringLiteral("ActiveBarPrc"), code);
    return bar->Bands(QStringLiteral("Principale"))->Tools(QLatin1String(name));
  }
};

// The record locks and saves of the caller's recordsets.
bool blocca(db::Recordset& rs, const QString& field, bool& flag) {
  // Mode 1 together with a field name is the locking call; salva uses the same mode with an empty
  // name.
  int mode = 1;
  QString f = field;
  return BlockDBAdo(mode, rs, f, flag) == 0;
}
bool salvaBloccato(db::Recordset& rs, bool& flag) {
  int keep = 0;
  return SBlockDBAdo(rs, keep, flag) == 0;
}
// Saves a record begun with aggiungi. A record locked with blocca is closed by salvaBloccato
// instead.
bool salva(db::Recordset& rs) {
  int mode = 1;
  bool flag = false;
  QString none;
  return BlockDBAdo(mode, rs, none, flag) == 0;
}
bool aggiungi(db::Recordset& rs) {
  int mode = 2;
  bool flag = false;
  QString none;
  return BlockDBAdo(mode, rs, none, flag) == 0;
}
// Writes a single field in one step, with no separate lock and save in the code that calls it. The
// result is turned round: 0 from AggRecAdo means success and gives true.
bool aggiorna(db::Recordset& rs, const QString& field, const QVariant& value, int mode) {
  return AggRecAdo(mode, rs, field, value) == 0;
}
// A party into a caller's record; a failure is told and the write-back goes on.
void anagrafica(const QString& code, const QString& kind, db::Recordset& target, const db::Recordset& party) {
  Errore errore;
  if (ElabDatiAnagr(code, kind, target, party, QString(), ContestoDaGlobali(), errore) != 0) VisErrore(errore);
}

// 4. The checks on a document that already has a party. True when the choice may go on.
bool controlliDocumento(Conferma& k) {
  // Both recordsets are needed even for a document without rows: a caller that lacks one stops the
  // confirmation with an exception.
  db::Recordset& head = k.dat(k.caller->DatMov(), "DatMov");
  db::Recordset& rows = k.dat(k.caller->DatMovv(), "DatMovv");
  const bool hasParty = Numero(head.Value(QStringLiteral("CODICE_CF"))) > 0;
  const bool hasRows = rows.RecordCount() >= 1;
  // a. The document's VAT code and the party's.
  if (hasParty && hasRows && !k.code.startsWith(QLatin1String("600")) &&
      Numero(k.pv("ALIQCOD")) != Numero(head.Value(QStringLiteral("ALIQCOD"))))
    MsgBox(DizionMsg(1007) + QLatin1Char('!'), vbExclamation, kMorvo);
  // b. An Italian firm without its tax identifiers (a blank country is Italian).
  const QString iso = Testo(k.pv("ISO")).trimmed();
  // One missing identifier is enough: a firm with PART_IVA but no COD_FISC gets the warning.
  // Private persons, code 600 and installations with CodIso US do not. The choice still goes on.
  if ((iso.isEmpty() || iso.compare(QLatin1String("IT"), Qt::CaseInsensitive) == 0) && !Vero(k.pv("PRIVATO")) &&
      k.code != QLatin1String("600") && (Vuoto(k.pv("PART_IVA")) || Vuoto(k.pv("COD_FISC"))) && CodIso != QLatin1String("US"))
    MsgBox(DizionMsg(196), vbExclamation, kMorvo);
  // c. Another party for a document with rows.
  if (!(hasParty && hasRows)) return true;
  // From here the rows already in the document were made for another party, so the user must agree
  // before the differences are examined.
  if (MsgBox(DizionMsg(197), vbYesNo + vbQuestion, kMorvo) != vbYes) return false;
  // Holds the number of the message. Later tests replace earlier ones, so when several settings
  // differ only the last is told: 200 before 199 before 198.
  int refusal = 0;
  if (k.kind == QLatin1String("C") && Vero(k.pv("RICARSCON")) != Vero(head.Value(QStringLiteral("RICARSCON")))) refusal = 198;
  if (k.code != QLatin1String("600")) {
    // The rows rest on these settings, so the new party must agree with the head on both; code 600
    // is exempt.
    if (Vero(k.pv("GESTPART")) != Vero(head.Value(QStringLiteral("GESTPART")))) refusal = 199;
    if (Vero(k.pv("RITENUTA")) != Vero(head.Value(QStringLiteral("RITENUTA")))) refusal = 200;
  }
  if (refusal) {
    MsgBox(DizionMsg(refusal), vbExclamation, kMorvo);
    return false;
  }
  if (CodiceTra(k.code, {"10", "13", "14"})) {
    // An invoice whose open item is paid or settled keeps its party.
    bool settled = (k.code == QLatin1String("10") || k.code == QLatin1String("13")) &&
                   Numero(head.Value(QStringLiteral("RUNDOC"))) == 1;
    // RUNDOC at 1 already settles the matter for 10 and 13, so the open item is looked up only in
    // the other cases, and for 14 in each case.
    if (!settled) {
      const ContestoDitta ditta = ContestoDaGlobali();
      const double cause = GestCausCont(k.code, QString(), QStringLiteral("+"), nullptr, ditta);
      // The open item is found by the document's number and date and by the accounting cause of
      // its code.
      settled = PartitaChiusa(ditta, head.Value(QStringLiteral("NUMERO")), Testo(head.Value(QStringLiteral("DATA"))), cause);
    }
    if (settled) {
      MsgBox(DizionMsg(88), vbExclamation, kMorvo);
      return false;
    }
  }
  // Reached when the new party agrees with the head and, for 10, 13 and 14, the item is still
  // open.
  return true;
}

// 6. The write-back into a caller that is not a document head.
EsitoCF scrivi(Conferma& k) {
  const QString& c = k.code;
  bool ok = false;
  // Used only by the branch that compares codes as numbers, which tests ok first.
  const int n = c.toInt(&ok);
  const QString col0 = k.cell(0), col1 = k.cell(1);

  if (c == QLatin1String("1")) {
    db::Recordset& rs = k.dat(k.caller->DatSeekAF(), "DatSeekAF");
    // A customer changes one field of the record; for another kind the whole record is reset below
    // under a lock.
    if (k.kind == QLatin1String("C")) return aggiorna(rs, QStringLiteral("CODICE_CFC"), k.cellValue(0), 1) ? EsitoCF::Scritto : EsitoCF::Chiuso;
    bool flag = false;
    if (!blocca(rs, QStringLiteral("CODICE_CF"), flag)) return EsitoCF::Chiuso;
    // Codes, dates, prices, discounts and quantities are cleared so that nothing of the supplier
    // before stays beside the new code.
    for (const char* f : {"CODICE1", "DATA1", "NOTE", "DATA2"}) rs.SetValue(QLatin1String(f), QString());
    rs.SetValue(QStringLiteral("CODICE_CF"), k.cellValue(0));
    rs.SetValue(QStringLiteral("NOMINATIVO"), col1);
    for (const char* f : {"PREZZ_LIST", "SCONTO", "PREZZ_ACQU", "ACQ2B", "PREZZ_LIS2", "SCONTO2", "PREZZ_ACQ2", "QUANT_RIOR", "DISP"})
      rs.SetValue(QLatin1String(f), 0);
    // The line starts again from the working date.
    rs.SetValue(QStringLiteral("DATA"), DataLav);
    if (rs.RecordCount() > 1) rs.SetValue(QStringLiteral("CNT"), QStringLiteral(" "));
    return salvaBloccato(rs, flag) ? EsitoCF::Scritto : EsitoCF::Chiuso;
  }
  if (CodiceTra(c, {"202", "404"}))
    return aggiorna(k.dat(k.caller->DatSituaz(), "DatSituaz"), QStringLiteral("CODICE_CF"), k.cellValue(0), 1) ? EsitoCF::Scritto
                                                                                                              : EsitoCF::Chiuso;
  if (CodiceTra(c, {"405", "2020"})) {
    // The suspension is tested before the record is touched, so a refusal changes nothing and the
    // picker stays open.
    if (k.p->VerifSosp()) return EsitoCF::Aperto;
    return aggiorna(k.dat(k.caller->DatMov(), "DatMov"), QStringLiteral("CODICE_CF"), k.cellValue(0), c == QLatin1String("405") ? 1 : 11)
               ? EsitoCF::Scritto
               : EsitoCF::Chiuso;
  }
  if (c == QLatin1String("2030")) {
    // Boxes of the caller are only filled; no record is involved.
    k.box("MaskCF1")->setText(col0);
    k.box("MaskCF2")->setText(col1);
    return EsitoCF::Scritto;
  }
  if (c == QLatin1String("2200"))
    return aggiorna(k.dat(k.caller->DatLP(), "DatLP"), QStringLiteral("CODICE_CF"), k.cellValue(0), 1) ? EsitoCF::Scritto : EsitoCF::Chiuso;
  if (c == QLatin1String("21") || c == QLatin1String("211")) {
    // Both codes add the party to a list of the current article, and each has its own list.
    db::Recordset& rs = c == QLatin1String("21") ? k.dat(k.caller->DatCodA(), "DatCodA") : k.dat(k.caller->DatListP(), "DatListP");
    db::Recordset& art = k.dat(k.caller->DatArt(), "DatArt");
    bool found = false;
    if (rs.RecordCount() > 0) {
      // The search starts from the first row, or a party standing above the current row would be
      // missed and added twice.
      rs.MoveFirst();
      rs.Find(CriterioCodiceCF(k.cellValue(0).toLongLong()));
      found = !rs.Eof();
    }
    // For 21 a party may appear once only, so a second choice is told and ends.
    if (found && c == QLatin1String("21")) {
      MsgBox(DizionMsg(159), vbInformation, kMorvo);
      return EsitoCF::Chiuso;
    }
    // For 211 the same party may be added again if the user confirms.
    if (found && MsgBox(DizionMsg(201), vbYesNo + vbQuestion, kMorvo) != vbYes) return EsitoCF::Chiuso;
    if (!aggiungi(rs)) return EsitoCF::Chiuso;
    // Ties the new row to the article; without it the row would belong to none.
    rs.SetValue(QStringLiteral("NUMERO"), art.Value(QStringLiteral("NUMERO")));
    if (c == QLatin1String("211")) rs.SetValue(QStringLiteral("CODICE"), art.Value(QStringLiteral("CODICE")));
    // A failure in the party's data is shown but does not stop the save, so the row can be saved
    // incomplete.
    anagrafica(c, k.kind, rs, k.party);
    if (!salva(rs)) return EsitoCF::Chiuso;
    // Leaves the list on its last row after the addition.
    rs.MoveLast();
    return EsitoCF::Scritto;
  }
  if (CodiceTra(c, {"15", "24", "310", "600", "6021", "6003", "801"}) || c.startsWith(QLatin1String("603"))) {
    db::Recordset& rs = k.dat(k.caller->DatMov(), "DatMov");
    // Comes before the special cases, whose own values must win over what this common copy sets.
    anagrafica(c, k.kind, rs, k.party);
    if (c == QLatin1String("801")) {
      rs.SetValue(QStringLiteral("PERS_RIF"), k.pv("PERS_RIF"));
      rs.SetValue(QStringLiteral("TELEFONO"), k.pv("TELEFONO"));
      rs.SetValue(QStringLiteral("CELL"), k.pv("TELEFONOO"));
      rs.SetValue(QStringLiteral("TIPOLOG"), k.pv("TIPANA"));
      rs.SetValue(QStringLiteral("CATEG1"), k.pv("SETTORE"));
      // The address is not in the picker's list, so it is read with a query of its own on the
      // picker's DatEmail.
      CondizioneSql q = EmailFattureCF(k.pv("CODICE"));
      QString none;
      QueryDB2(k.p->DatEmail, QString(), q.sql, none, q.params);
      const auto& mail = k.p->DatEmail->Recordset();
      // With no row or a query that did not open, EMAIL is emptied, so the address of the party
      // before does not remain.
      rs.SetValue(QStringLiteral("EMAIL"), mail && mail->IsOpen() && mail->RecordCount() > 0 ? mail->Value(QStringLiteral("EMAIL")) : QVariant());
    } else if (c == QLatin1String("600")) {
      // When the user picked the second address, the suffix makes these lines read INDIRIZZO1,
      // LOCALITA1 and so on, while the head's fields stay the plain ones.
      const QString sfx = k.p->AltraSede() ? QStringLiteral("1") : QString();
      rs.SetValue(QStringLiteral("INDIRIZ_CF"), k.party.Value(QStringLiteral("INDIRIZZO") + sfx));
      rs.SetValue(QStringLiteral("LOCALIT_CF"), k.party.Value(QStringLiteral("LOCALITA") + sfx));
      rs.SetValue(QStringLiteral("PROVINC_CF"), k.party.Value(QStringLiteral("PROVINCIA") + sfx));
      rs.SetValue(QStringLiteral("CAP_CF"), k.party.Value(QStringLiteral("CAP") + sfx));
      rs.SetValue(QStringLiteral("PARTIVA_CF"), k.pv("PART_IVA"));
    }
    return EsitoCF::Scritto;
  }
  if (CodiceTra(c, {"17", "18", "19", "29", "3010"})) {
    GrigliaFlexCF* grid = k.caller ? k.caller->FGridFA() : nullptr;
    if (!grid) throw MembroMancante(QStringLiteral("FGridFA"), c);
    // Row 0 holds the headings, so the search for the code starts at 1.
    if (grid->Rows() > 1)
      for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 0).trimmed() == col0.trimmed()) {
          MsgBox(DizionMsg(159), vbInformation, kMorvo);
          // A party already in the grid is told and not added, yet the confirmation ends as a
          // normal one.
          return EsitoCF::Scritto;
        }
    // The tab separates the grid's columns: code in the first, name in the second.
    grid->AddItem(col0 + QLatin1Char('\t') + col1);
    return EsitoCF::Scritto;
  }
  if (c == QLatin1String("20") || c == QLatin1String("200")) {
    db::Recordset& rs = k.dat(k.caller->DatAmm(), "DatAmm");
    // Code 20 fills the first party of the record and 200 the second.
    const QString sfx = c == QLatin1String("200") ? QStringLiteral("1") : QString();
    rs.SetValue(QStringLiteral("CODICE_CF") + sfx, k.pv("CODICE"));
    rs.SetValue(QStringLiteral("NOMINATIVO") + sfx, k.pv("NOMINATIVO"));
    return EsitoCF::Scritto;
  }
  if (c == QLatin1String("30")) {
    anagrafica(c, k.kind, k.dat(k.caller->DatEstr(), "DatEstr"), k.party);
    return EsitoCF::Scritto;
  }
  if (c == QLatin1String("40")) {
    morvo::DataControl* dc = k.caller ? k.caller->DatRubr() : nullptr;
    if (!dc) throw MembroMancante(QStringLiteral("DatRubr"), c);
    QString none, none2;
    // Opens the address book afresh; its recordset is taken only after this, since the query
    // decides what the control holds.
    QueryDB2(dc, QStringLiteral("tbRubr"), none, none2);
    db::Recordset& rs = k.dat(dc, "DatRubr");
    bool found = false;
    if (rs.RecordCount() > 0) {
      rs.MoveFirst();
      // Entries are matched by name and not by code, so two parties with one name share an entry
      // and the later choice overwrites its numbers.
      rs.Find(CriterioNominativo(col1));
      found = !rs.Eof();
    }
    bool flag = false;
    if (!found) {
      if (!aggiungi(rs)) return EsitoCF::Chiuso;
      // A new entry is filed under the first letter of its name.
      rs.SetValue(QStringLiteral("CNT0"), col1.left(1));
      rs.SetValue(QStringLiteral("NOMINATIVO"), col1);
    } else if (!blocca(rs, QStringLiteral("NOMINATIVO"), flag)) {
      return EsitoCF::Chiuso;
    }
    rs.SetValue(QStringLiteral("TELEFONO"), k.pv("TELEFONO"));
    // Second phone and fax are cut to 30 characters.
    rs.SetValue(QStringLiteral("TELEFONO1"), Testo(k.pv("TELEFONOO")).left(30));
    rs.SetValue(QStringLiteral("FAX"), k.pv("FAX"));
    rs.SetValue(QStringLiteral("FAX1"), Testo(k.pv("FAXX")).left(30));
    // The save must match the start: a found entry was locked, a new one was added.
    if (!(found ? salvaBloccato(rs, flag) : salva(rs))) return EsitoCF::Chiuso;
    if (!found) rs.MoveLast();
    return EsitoCF::Scritto;
  }
  if (c == QLatin1String("41") || c == QLatin1String("42")) {
    anagrafica(c, k.kind, k.dat(k.caller->DatSosp(), "DatSosp"), k.party);
    return EsitoCF::Scritto;
  }
  if (CodiceTra(c, {"44", "606", "607"})) {
    // An agent goes into a pair of boxes of its own, so choosing one leaves the party in the other
    // pair in place.
    const bool agent = k.kind == QLatin1String("A");
    k.box(agent ? "Text4" : "Text3")->setText(col0);
    k.box(agent ? "MaskEdBox4" : "MaskEdBox3")->setText(col1);
    return EsitoCF::Scritto;
  }
  if (CodiceTra(c, {"6060", "6080"})) {
    k.box("Text5")->setText(col0);
    k.box("Text4")->setText(col1);
    return EsitoCF::Scritto;
  }
  if (CodiceTra(c, {"6061", "608"})) {
    k.box("Text2")->setText(col0);
    k.box("Text1")->setText(col1);
    return EsitoCF::Scritto;
  }
  if (CodiceTra(c, {"50", "72", "1010"})) {
    k.box("Text29")->setText(col0);
    return EsitoCF::Scritto;
  }
  if (c == QLatin1String("54")) {
    k.dat(k.caller->DatXXX(), "DatXXX").SetValue(QStringLiteral("CODICE_CF"), k.cellValue(0));
    return EsitoCF::Scritto;
  }
  if (c == QLatin1String("55")) {
    k.box("MaskEdBox6")->setText(col1);
    return EsitoCF::Scritto;
  }
  if (c == QLatin1String("56")) {
    k.box("MaskEdBox3")->setText(col1);
    return EsitoCF::Scritto;
  }
  if (c == QLatin1String("60")) {
    if (k.p->VerifSosp()) return EsitoCF::Aperto;
    db::Recordset& entry = k.dat(k.caller->DatPN(), "DatPN");
    Errore errore;
    // A failure is shown but the confirmation still ends as written.
    if (ElabDatiPN(k.kind, entry, k.party, k.p->DatValut->ConnectionString(), ContestoDaGlobali(), errore) != 0) VisErrore(errore);
    return EsitoCF::Scritto;
  }
  if (c == QLatin1String("61")) {
    db::Recordset& rs = k.dat(k.caller->DatPNN(), "DatPNN");
    bool flag = false;
    // The account of the entry is changed under a lock, so nothing is written if the lock is
    // refused.
    if (!blocca(rs, QStringLiteral("NUMCONTO"), flag)) return EsitoCF::Chiuso;
    // Builds the ledger account: 30 for a customer or 70 otherwise, then 1 if foreign or 0, then
    // the code padded to seven digits. Customer 1234 at home gives 3000001234 and foreign supplier
    // 56 gives 7010000056. A code longer than seven digits is not cut and makes the account
    // longer.
    const QString account = (k.kind == QLatin1String("C") ? QStringLiteral("30") : QStringLiteral("70")) +
                            (Vero(k.pv("ESTERO")) ? QStringLiteral("1") : QStringLiteral("0")) +
                            QString::number(k.pv("CODICE").toLongLong()).rightJustified(7, QLatin1Char('0'));
    rs.SetValue(QStringLiteral("NUMCONTO"), account);
    // The name is spread over two fields, 30 characters and then 10; what goes beyond 40 is
    // dropped.
    rs.SetValue(QStringLiteral("DESCR1"), col1.left(30));
    rs.SetValue(QStringLiteral("DESCR2"), col1.mid(30, 10));
    return salvaBloccato(rs, flag) ? EsitoCF::Scritto : EsitoCF::Chiuso;
  }
  if (c == QLatin1String("62") || c == QLatin1String("63")) {
    k.box("MaskEdBox4")->setText(col1);
    if (c == QLatin1String("63")) {
      k.box("Text1")->setText(col0);
      const QString language = Testo(k.pv("LINGUART")).trimmed();
      // The caller's language list follows the party; a blank language selects the first entry.
      k.tool("Lingua")->SetListIndex(language.isEmpty() ? 0 : CodiceLinguaArt(language));
    }
    return EsitoCF::Scritto;
  }
  if (c == QLatin1String("64")) {
    anagrafica(c, k.kind, k.dat(k.caller->DatRitA(), "DatRitA"), k.party);
    return EsitoCF::Scritto;
  }
  if (c == QLatin1String("65")) {
    k.box("MaskEdBox12")->setText(Testo(k.pv("CODICE")));
    k.box("MaskEdBox13")->setText(Testo(k.pv("NOMINATIVO")));
    return EsitoCF::Scritto;
  }
  if (CodiceTra(c, {"68", "688", "6888"})) {
    // These codes want the agent code found in the party's record, not the party's own code.
    k.box("Text2")->setText(Testo(k.pv("CODICE_AG")));
    if (c == QLatin1String("6888")) k.box("Text22")->setText(Testo(k.pv("CODICE_AG")));
    k.box(c == QLatin1String("68") ? "MaskEdBox8" : "MaskEdBox19")->setText(Testo(k.pv("NOMINATIVO")));
    return EsitoCF::Scritto;
  }
  if (c == QLatin1String("70") || c == QLatin1String("71")) {
    // The country code ISO fills both ISO and PROVDEST, while ORIG comes from ISO1.
    db::Recordset& rs = k.dat(k.caller->DatIntra(), "DatIntra");
    rs.SetValue(QStringLiteral("CODICE_CF"), k.pv("CODICE"));
    rs.SetValue(QStringLiteral("NOMINATIVO"), k.pv("NOMINATIVO"));
    rs.SetValue(QStringLiteral("PART_IVA"), k.pv("PART_IVA"));
    rs.SetValue(QStringLiteral("ISO"), k.pv("ISO"));
    rs.SetValue(QStringLiteral("PROVDEST"), k.pv("ISO"));
    rs.SetValue(QStringLiteral("ORIG"), k.pv("ISO1"));
    rs.SetValue(QStringLiteral("PROVOD"), k.pv("PROVINTRA"));
    // The type follows the caller's label and not the kind of the picker; a text other than
    // Cliente gives F.
    rs.SetValue(QStringLiteral("TIPO_CF"), k.caller->Label9().trimmed() == QLatin1String("Cliente") ? QStringLiteral("C") : QStringLiteral("F"));
    return EsitoCF::Scritto;
  }
  if (CodiceTra(c, {"155", "22", "23"})) {
    k.box("Text2")->setText(col0);
    k.box("MaskEdBox10")->setText(col1);
    return EsitoCF::Scritto;
  }
  if (CodiceTra(c, {"1002", "1003", "1005", "1006"})) {
    k.box("Text2")->setText(col0);
    k.box("Text3")->setText(col1);
    return EsitoCF::Scritto;
  }
  if (CodiceTra(c, {"2000", "3020", "2011", "2002"})) {
    // The caller may handle the supplier of its row itself: 0 means done, 1 means that the field
    // is to be written here, and another value closes the picker with nothing written here.
    const int proprio = k.caller->FornitoreRigaCF(c, k.pv("CODICE"));
    if (proprio != 1) return proprio == 0 ? EsitoCF::Scritto : EsitoCF::Chiuso;
    return aggiorna(k.dat(k.caller->DatMovv(), "DatMovv"), QStringLiteral("CODICE_CF"), k.pv("CODICE"), 1) ? EsitoCF::Scritto
                                                                                                       : EsitoCF::Chiuso;
  }
  if (c == QLatin1String("2001")) {
    k.box("Text1")->setText(col0);
    k.box("MaskEdBox3")->setText(col1);
    return EsitoCF::Scritto;
  }
  if (c == QLatin1String("2100")) {
    k.box("MaskEdBox13")->setText(col0);
    k.box("MaskEdBox1")->setText(col1);
    return EsitoCF::Scritto;
  }
  if (ok && CodiceTra(c, {"75", "500", "2101", "2300", "7001", "7003", "7004"})) {
    // Four-digit codes from 7001 take only the name, the others only the code; 75, 500 and 2300
    // also show the name on the bar. So 2101 fills Text2 alone.
    if (n >= 7001) k.box("Text1")->setText(col1);
    if (n <= 2300) k.box("Text2")->setText(col0);
    if (CodiceTra(c, {"75", "500", "2300"})) k.tool("Nomin. Cli.")->SetCaption(col1);
    return EsitoCF::Scritto;
  }
  if (c == QLatin1String("3100")) {
    anagrafica(c, k.kind, k.dat(k.caller->DatNC(), "DatNC"), k.party);
    return EsitoCF::Scritto;
  }
  if (CodiceTra(c, {"3101", "3103", "3500", "3600"})) {
    // For 3500 the box depends on the kind: a customer goes to Text5 and a supplier to Text2. The
    // other three codes use Text5 whatever the kind.
    if (CodiceTra(c, {"3101", "3103", "3600"}) || k.kind == QLatin1String("C")) k.box("Text5")->setText(Testo(k.pv("CODICE")));
    if (c == QLatin1String("3500") && k.kind == QLatin1String("F")) k.box("Text2")->setText(Testo(k.pv("CODICE")));
    // The box shows only a code, so the name is given as its tooltip.
    if ((c == QLatin1String("3500") && k.kind == QLatin1String("C")) || c == QLatin1String("3600")) k.box("Text5")->setToolTip(col1);
    return EsitoCF::Scritto;
  }
  if (c == QLatin1String("5000") || c == QLatin1String("5111")) {
    // The carrier goes through a RigaRs and not the pending row of the document copies, so there
    // is no Applica to call.
    RigaRs row(k.dat(k.caller->DatCF(), "DatCF"));
    CopiaVettore(ContestoDaGlobali(), row, k.party, QString());
    return EsitoCF::Scritto;
  }
  if (c == QLatin1String("5002")) {
    k.box("MaskEdBox21")->setText(col1);
    return EsitoCF::Scritto;
  }
  if (c == QLatin1String("5003")) {
    k.box("Text1")->setText(col1.trimmed());
    return EsitoCF::Scritto;
  }
  if (c == QLatin1String("5004"))
    return aggiorna(k.dat(k.caller->DatFLL(), "DatFLL"), QStringLiteral("CODICE_CF"), k.pv("CODICE"), 1) ? EsitoCF::Scritto
                                                                                                     : EsitoCF::Chiuso;
  if (c == QLatin1String("9012")) {
    k.box("MaskEdBox1")->setText(col0);
    k.box("Text3")->setText(col1);
    k.box("Text4")->setText(k.cell(2));
    // Joins postal code, town and province in one line, as in 20100 Milano (MI), from columns 3, 4
    // and 5.
    k.box("Text5")->setText(k.cell(3) + QLatin1Char(' ') + k.cell(4) + QStringLiteral(" (") + k.cell(5) + QLatin1Char(')'));
    return EsitoCF::Scritto;
  }
  // Document heads come last; their outcome is passed on unchanged, so a refused copy keeps the
  // picker open.
  if (FamigliaDocumentoCF(c) != FamigliaCF::Nessuna) return CopiaCFDocumento(k.p, k.caller, c, k.kind);
  // A code of no caller: nothing is written.
  return EsitoCF::Scritto;
}

}  // namespace

// Runs the confirmation from the check of the current row to the closing of the picker. The order
// matters: the checks come before scrivi, because several write-backs save at once and could not
// be taken back by a later refusal.
void ConfermaCF(frmSeekCF* p) {
  try {
    const auto& list = p->DatSeekCF->Recordset();
    // 1. A current row.
    if (!list || !list->IsOpen() || list->Eof() || list->Bof()) {
      MsgBox(DizionMsg(5), vbInformation, kMorvo);
      // The picker stays open so that a row can be chosen.
      return;
    }
    const QString code = p->vrf->text().trimmed();
    const QString kind = p->vrf1->text().trimmed();
    // 2. The caller.
    ChiamanteCF* caller = nullptr;
    const QString key = ChiaveChiamanteCF(code);
    if (!key.isEmpty()) {
      QWidget* w = CollForm.Item(key);
      // The cast also gives null when no window is found, so a closed caller and one of the wrong
      // type both end in the same exception.
      caller = dynamic_cast<ChiamanteCF*>(w);
      if (!caller) throw MembroMancante(QStringLiteral("ChiamanteCF ") + key, code);
    }
    Conferma k{p, caller, code, kind, *list};
    // 3. The credit check of the customers of documents.
    const bool schedule = p->ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Scadenzario"))->Enabled();
    if (kind == QLatin1String("C") && schedule && !VerificaFido(*list)) {
      // A customer that fails the credit check ends the choice: the picker closes and the caller
      // keeps what it had.
      p->Chiudi();
      return;
    }
    // 4. A document that already has a party.
    if (!UtService && CodiceTra(code, {"2", "5", "6", "7", "8", "10", "11", "12", "13", "14", "16", "33", "36", "600", "4000"}) &&
        !controlliDocumento(k))
      return;
    // 5. A row without code.
    if (k.cell(0).trimmed().isEmpty()) {
      // A blank code cannot be written to a caller, so the choice ends as if none had been made.
      p->Chiudi();
      return;
    }
    // 6. The write-back; 7. the packaging contribution goes with the head's copy.
    const EsitoCF e = caller ? scrivi(k) : EsitoCF::Scritto;
    // The party was refused or a query failed; the user can pick another one.
    if (e == EsitoCF::Aperto) return;
    if (e == EsitoCF::Chiuso) {
      // This also holds for 2000 and 3020: after a failure their picker is closed, not just
      // hidden.
      p->Chiudi();
      return;
    }
    // 8. The end: the openers of "0", 2000 and 3020 read the list afterwards.
    if (code == QLatin1String("0") || code == QLatin1String("2000") || code == QLatin1String("3020"))
      p->Nascondi();
    else
      p->Chiudi();
  } catch (const MorvoError& e) {
    // An exception during the write-back skips the closing above, so the picker is still open
    // after the message.
    VisErr(e);
  }
}
