/*
 * Fills the head of a document from the party chosen in the picker. CopiaCFDocumento wraps the
 * caller's current head in a pending row, sorts the caller code into a family and runs one of
 * three copies: principale, secondaria or vettore. They share one Copia, read the party from the
 * list's current row and write to the pending row, which later steps read back. The pending row
 * reaches the head only when the copy returns Scritto; only then does the caller get the month
 * noted for the collection charge. A new code must be placed in FamigliaDocumentoCF and checked
 * against the code tests inside the copies.
 */
#include "parties/windows/frmSeekCF/MdCopiaCF.h"

#include <initializer_list>
#include <optional>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/Chiamanti.h"
#include "parties/engine/MdRicercaCF.h"
#include "parties/engine/MdStdDocCF.h"
#include "parties/engine/RigaCF.h"
#include "parties/windows/MdCFDiz.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {
// The work of one confirmation into a document head.
struct Copia {
  frmSeekCF* picker;
  ChiamanteCF* caller;
  QString code;
  QString kind;
  // This is the picker's own list, not a snapshot: moving its current row during a copy would mix
  // two parties.
  db::Recordset& party;
  RigaSospesa& head;
  // Stays empty unless step 22 of principale sets it.
  std::optional<MeseRibaCF> month;

  QVariant pv(const QString& f) const { return party.Value(f); }
  void copy(const QString& f) { head.SetValue(f, party.Value(f)); }
  void copy(std::initializer_list<const char*> fields) {
    for (const char* f : fields) copy(QLatin1String(f));
  }
  // A cell of the list's current row, as the grid shows its columns.
  QVariant cell(int col) const { return party.Value(picker->GridSeekCF->Columns()[col].DataField); }
};

// A second address is the administrative office when its kind is the dictionary's text for it.
bool sedeAmministrativa(const db::Recordset& party) {
  // The field's presence is tested first, so a list without second-address columns simply counts
  // as having no office.
  if (!party.HasField(QStringLiteral("NOMINATIVO1")) || Vuoto(party.Value(QStringLiteral("NOMINATIVO1")))) return false;
  const QString office = TestoSedeAmministrativa();
  // An empty dictionary text must not count as a match, or each second address with a blank
  // TIPOSEDE would become the administrative office.
  return !office.isEmpty() && Testo(party.Value(QStringLiteral("TIPOSEDE"))).trimmed().compare(office, Qt::CaseInsensitive) == 0;
}

db::ConnectionInfo varie() { return Catalogo::Varie().info(); }

// Runs the numbered steps in one pass, or in two when the second address is wanted as well. The
// second pass writes only the address fields with suffix 1 and leaves the loop at once, so
// commercial and tax data are set just by the first.
EsitoCF principale(Copia& k) {
  const QString& c = k.code;
  RigaSospesa& head = k.head;
  // Within this family the prefix 600 covers 6001 and 6002, and the prefix 300 covers 3000 and
  // 3001.
  const bool contract = c.startsWith(QLatin1String("600"));
  const bool jobOrder = c.startsWith(QLatin1String("300"));
  const bool invoice = CodiceTra(c, {"10", "11", "14", "33", "36", "37", "38"});
  // For codes 36 and 37 this value chooses between the two treatments: S takes the withholding and
  // packaging steps, C takes PREFATTURA.
  const QString tipoCaus = Testo(head.Value(QStringLiteral("TIPO_CAUS"))).trimmed();
  const ContestoDitta ditta = ContestoDaGlobali();

  // 1. A suspended party: refused, but by quotes, production quotes and contracts.
  if (k.picker->VerifSosp() && !(c == QLatin1String("5") || c == QLatin1String("3001") || contract)) return EsitoCF::Aperto;

  // S is the suffix of the party fields read and T the suffix of the head fields written. Normally
  // both are empty at first, so NOMINATIVO goes to NOMIN_CF; step 20 then sets S to 1, and a
  // second pass has T = 1 too, so NOMINATIVO1 goes to NOMIN_CF1. With AltraSede the first pass has
  // S = 1 and T empty, so NOMINATIVO1 goes to NOMIN_CF.
  QString S, T;
  for (;;) {
    // 2.-7. Code, name, address.
    T = S;
    if (k.picker->AltraSede()) S = QStringLiteral("1");
    QString codeField = QStringLiteral("CODICE_CF");
    if (c == QLatin1String("6002")) {
      // Code 6002 puts its party into the suffix 1 fields of the contract from the first pass, and
      // its code into CODICE_CF1.
      T = QStringLiteral("1");
      codeField = QStringLiteral("CODICE_CF1");
    }
    // In a first pass the next line replaces this zero with the party's code. In a second pass it
    // stays, since the second address belongs to the same party and is not a party of its own.
    if (!contract) head.SetValue(QStringLiteral("CODICE_CF") + T, 0);
    if (S.isEmpty() || T.isEmpty()) head.SetValue(codeField, k.pv(QStringLiteral("CODICE")));
    if (S.isEmpty() && c == QLatin1String("12")) head.SetValue(QStringLiteral("CF_CAUS"), k.kind);
    head.SetValue(QStringLiteral("NOMIN_CF") + T, k.pv(QStringLiteral("NOMINATIVO") + S));
    head.SetValue(QStringLiteral("INDIRIZ_CF") + T, k.pv(QStringLiteral("INDIRIZZO") + S));
    head.SetValue(QStringLiteral("LOCALIT_CF") + T, k.pv(QStringLiteral("LOCALITA") + S));
    head.SetValue(QStringLiteral("PROVINC_CF") + T, k.pv(QStringLiteral("PROVINCIA") + S));
    head.SetValue(QStringLiteral("CAP_CF") + T, k.pv(QStringLiteral("CAP") + S));
    // The source has no suffix because both addresses share the party's one VAT number.
    head.SetValue(QStringLiteral("PARTIVA_CF") + T, Testo(k.pv(QStringLiteral("PART_IVA"))).trimmed());
    // With both suffixes set, the address is the whole work of the pass; the terms below must not
    // be copied again.
    if (!S.isEmpty() && !T.isEmpty()) break;

    // 8. Agents and last prices of a customer.
    if (k.kind == QLatin1String("C") && c != QLatin1String("7") && c != QLatin1String("4000")) {
      if (!contract && c != QLatin1String("14")) k.copy(QStringLiteral("ULTVEND"));
      k.copy({"CODICE_AG", "CODICE_AG1"});
    }
    // 9. Commercial conditions.
    if (!contract) k.copy({"FORZALIQ", "SCONTO", "SCONTO1", "FATTMAGG", "FATMLT", "PREZZ_LIST"});
    // Code 602 with a supplier goes past this whole block: no withholding, no RICARSCON and no
    // delivery terms.
    if (!(c == QLatin1String("602") && k.kind == QLatin1String("F"))) {
      const bool sale36 = CodiceTra(c, {"36", "37"}) && tipoCaus == QLatin1String("S");
      // CopiaRitenuta has to run before step 14, which reads RITENUTA back from the head to decide
      // on the charges.
      if (c == QLatin1String("10") || c == QLatin1String("33") || (sale36 && Vero(k.pv(QStringLiteral("RITENUTA")))))
        CopiaRitenuta(head, nullptr, ditta);
      // PREFATTURA and RICARSCON exclude each other. RICARSCON is left out for 7 and 4000, for 8
      // and 12 with a supplier, for 2 with anyone but a customer, and for the whole family when
      // CnfFrzRic is on.
      if (c == QLatin1String("11") || (CodiceTra(c, {"36", "37"}) && tipoCaus == QLatin1String("C")))
        k.copy(QStringLiteral("PREFATTURA"));
      else if (!(c == QLatin1String("7") || c == QLatin1String("4000") ||
                 ((c == QLatin1String("8") || c == QLatin1String("12")) && k.kind == QLatin1String("F"))) &&
               (c != QLatin1String("2") || k.kind == QLatin1String("C")) && !CnfFrzRic)
        k.copy(QStringLiteral("RICARSCON"));
      k.copy({"RESA", "GARANZIA", "TRASPMEZZ", "PORTO", "VAR1"});
    }
    // 10. Contact, or the party's warehouse cause for delivery and goods-received notes.
    if (!CodiceTra(c, {"12", "8", "13"})) {
      // Besides the job orders, this leaves 5, 6, 7, 602, 4000, 6001 and 6002; 8, 12 and 13 have
      // gone to the other branch.
      if (jobOrder || (!invoice && c != QLatin1String("2") && c != QLatin1String("16"))) {
        k.copy({"PERS_RIF", "FAX"});
        if (contract || jobOrder) k.copy(QStringLiteral("TELEFONO"));
        if (!contract) k.copy(QStringLiteral("SPEDIZIONE"));
      }
    } else if (Numero(k.pv(QStringLiteral("CODICE_CAUS"))) > 0) {
      const CondizioneSql q = CausaleMagazzinoCF(k.pv(QStringLiteral("CODICE_CAUS")).toInt());
      db::Recordset cause;
      try {
        cause.OpenParams(q.sql, q.params, varie());
      } catch (const MorvoError& e) {
        VisErrSect(e, QStringLiteral("Sect. ConfermaCF() - ") + q.sql);
        // The fields set so far are only pending, so stopping here leaves the head unchanged and
        // the picker open for another choice.
        return EsitoCF::Aperto;
      }
      // When the cause is not found the head keeps the one it had.
      if (cause.RecordCount() > 0) CopiaCausale(head, cause);
    }
    // 11. Bank, language, VAT.
    if (!contract) {
      head.SetValue(QStringLiteral("ABI"), Testo(k.pv(QStringLiteral("VAR2"))).left(5));
      head.SetValue(QStringLiteral("CAB"), Testo(k.pv(QStringLiteral("VAR22"))).left(5));
      k.copy({"BANCAINC", "LINGUART", "ALIQCOD", "ALIQIVA", "PERC_IVA", "PERC_IND"});
    }
    // 12. Currency.
    k.copy(QStringLiteral("VALUTA"));
    // The decimals and a rate of 1 are set before the currency is handled, so that what
    // GestValuteDoc writes into the head is not overwritten.
    head.SetValue(QStringLiteral("NUMDEC"), NumDec);
    head.SetValue(QStringLiteral("CAMBIO"), 1);
    const db::ConnectionInfo currencies =
        k.picker->DatValut->HasConnectionString() ? k.picker->DatValut->ConnectionString() : varie();
    Errore currency;
    if (GestValuteDoc(k.pv(QStringLiteral("VALUTA")), head, currencies, currency) != 0) {
      VisErrore(currency);
      // A currency failure closes the picker, unlike the failed queries of this copy, which leave
      // it open.
      return EsitoCF::Chiuso;
    }
    // 13. Payment.
    const int payment = k.pv(QStringLiteral("CODICE_PAG")).isNull() ? 0 : k.pv(QStringLiteral("CODICE_PAG")).toInt();
    // A party without a payment code gives 0, which also replaces the code of the party before.
    head.SetValue(QStringLiteral("CODICE_PAG"), payment);
    // Stays 0 unless the payment is found and its TP is 1; the collection charge of step 14 is
    // multiplied by it.
    double instalments = 0;
    if (!CodiceTra(c, {"3000", "3001", "6001", "6002", "602"})) {
      // These callers have a payment control of their own, which is queried again here. That
      // happens at once, outside the pending row, so a copy that stops later does not bring back
      // the control's former query.
      morvo::DataControl* dp = k.caller->DatPagam();
      if (!dp) throw MembroMancante(QStringLiteral("DatPagam"), c);
      const CondizioneSql q = PagamentoDocumentoCF(payment);
      dp->SetRecordSource(q.sql, q.params);
      try {
        dp->Refresh();
      } catch (const MorvoError& e) {
        VisErrSect(e, QStringLiteral("Sect. QueryDB2() - ") + q.sql);
        return EsitoCF::Aperto;
      }
      const auto& rs = dp->Recordset();
      if (rs->RecordCount() > 0) {
        head.SetValue(QStringLiteral("TIPO"), rs->Value(QStringLiteral("TIPO")));
        if (Val(Testo(rs->Value(QStringLiteral("TP")))) == 1) instalments = Numero(rs->Value(QStringLiteral("NUMERO_RATE")));
      }
    } else {
      // These codes do not need a DatPagam in the caller: the payment is read into a local
      // recordset and dropped afterwards.
      db::Recordset rs;
      try {
        const CondizioneSql q = PagamentoCF(payment);
        rs.OpenParams(q.sql, q.params, varie());
      } catch (const MorvoError& e) {
        VisErrSect(e, QStringLiteral("Sect. ConfermaCF() - tbPagam"));
        return EsitoCF::Aperto;
      }
      if (rs.RecordCount() > 0) {
        head.SetValue(QStringLiteral("TIPO"), rs.Value(QStringLiteral("TIPO")));
        if (Val(Testo(rs.Value(QStringLiteral("TP")))) == 1) instalments = Numero(rs.Value(QStringLiteral("NUMERO_RATE")));
      }
    }
    // 14.-16. Charges, accounting and tax position (contracts but 6001 go on at 17).
    if (!(contract && c != QLatin1String("6001"))) {
      // Must be read before RITENUTA is copied from the party further down. It tells whether the
      // head already bears a withholding, in which case stamps, sundry charges and collection are
      // left alone.
      const bool withholdingSet = (c == QLatin1String("10") || (CodiceTra(c, {"36", "37"}) && tipoCaus == QLatin1String("S"))) &&
                                  Vero(head.Value(QStringLiteral("RITENUTA")));
      if (!withholdingSet) {
        if (Impostato(k.pv(QStringLiteral("BOLLI"))) && !Vero(k.pv(QStringLiteral("VIRT_CHECK")))) k.copy(QStringLiteral("BOLLI"));
        if (Impostato(k.pv(QStringLiteral("VARIE")))) k.copy(QStringLiteral("VARIE"));
        // The party's charge is per instalment: 2.50 with three instalments gives 7.50, and a
        // payment whose TP is not 1 gives 0. The monthly test that follows can still bring it to
        // 0, so it has to come after.
        if (Impostato(k.pv(QStringLiteral("INCASSO"))))
          head.SetValue(QStringLiteral("INCASSO"), instalments * Numero(k.pv(QStringLiteral("INCASSO"))));
        // Bank receipts cumulated by month: one collection charge a month.
        if (Vero(k.pv(QStringLiteral("RBCUMUL"))) && !CodiceTra(c, {"14", "36", "37"}) && !Vuoto(k.pv(QStringLiteral("MESERIBA"))) &&
            (invoice || c == QLatin1String("8") || c == QLatin1String("13")) &&
            Testo(k.pv(QStringLiteral("MESERIBA"))).trimmed() == ChiaveMese(Testo(head.Value(QStringLiteral("DATA"))), ditta))
          head.SetValue(QStringLiteral("INCASSO"), 0);
      }
      k.copy({"PCPART", "RITENUTA"});
      k.copy(QStringLiteral("ESTERO"));
      if (jobOrder || c == QLatin1String("602") || c == QLatin1String("6001"))
        head.SetValue(QStringLiteral("NAZIONE"), Testo(k.pv(QStringLiteral("NAZIONE"))).trimmed());
      if (jobOrder) k.copy(QStringLiteral("ZONA"));
      if (c != QLatin1String("6001")) {
        k.copy(QStringLiteral("GESTPART"));
        // An empty note on the party does not wipe the one in the head.
        if (!Vuoto(k.pv(QStringLiteral("ANNOTAZ")))) k.copy(QStringLiteral("ANNOTAZ"));
        // Both are cleared first, so that a party without ISO does not keep the values of the one
        // before. CEE is then copied only with an ISO, and CODCAUSINT becomes 1 only when CEE is
        // true.
        head.SetValue(QStringLiteral("CEE"), 0);
        head.SetValue(QStringLiteral("CODCAUSINT"), 0);
        if (!Vuoto(k.pv(QStringLiteral("ISO")))) k.copy(QStringLiteral("CEE"));
        if (Vero(head.Value(QStringLiteral("CEE")))) head.SetValue(QStringLiteral("CODCAUSINT"), 1);
        if (!Vuoto(k.pv(QStringLiteral("CODCAUSRIT")))) k.copy(QStringLiteral("CODCAUSRIT"));
      }
    }
    // 17. Commercial group (a job order keeps its own).
    if (!jobOrder || Numero(head.Value(QStringLiteral("CODICE_MRC"))) == 0) k.copy({"CODICE_MRC", "GRUPPO_MRC"});
    // 18. Hourly and travel costs.
    if (contract || CodiceTra(c, {"5", "6", "7", "602", "4000"})) k.copy({"COSTOORA", "COSTOTRASF", "OREMINFATT"});
    // 19.-20. The second party of the head, and whether the party's second address is its administrative office.
    if (!contract) AzzeraSlot(ContestoDaGlobali(), head, QStringLiteral("1"), true);
    // Set to 0 first so that a party without a second address loses the mark left by the former
    // one.
    head.SetValue(QStringLiteral("SEDEAMM"), 0);
    if (!Vuoto(k.pv(QStringLiteral("NOMINATIVO1")))) {
      head.SetValue(QStringLiteral("SEDEAMM"), sedeAmministrativa(k.party) ? 1 : 0);
      // From here S also tells the end of the loop that there is a second address to offer.
      S = QStringLiteral("1");
    }
    // 21. The party's own carrier lines.
    if (CodiceTra(c, {"13", "12", "8", "5", "6", "7", "4000"})) CopiaVettore(ContestoDaGlobali(), head, k.party, QStringLiteral("99"));
    // 22. The month whose collection charge the invoice takes, for the party (written with the invoice).
    if (CodiceTra(c, {"10", "11", "33", "13"}) || (c == QLatin1String("38") && CnfAutoFatt)) {
      // Nothing is written to the party's table here; the table name depends on whether the party
      // is a customer.
      k.month = MeseRibaCF{Catalogo::Clienti().nome(),
                           k.kind == QLatin1String("C") ? QStringLiteral("tbClienti") : QStringLiteral("tbFornitori"),
                           k.pv(QStringLiteral("CODICE")).toInt(), ChiaveMese(Testo(head.Value(QStringLiteral("DATA"))), ditta)};
    }
    // 23. Self-invoicing and document type.
    if (CodiceTra(c, {"11", "38"})) k.copy(QStringLiteral("AUTOFATT"));
    if (CodiceTra(c, {"10", "14", "16", "33", "38", "13"}) && !Vuoto(k.pv(QStringLiteral("TIPODOC")))) k.copy(QStringLiteral("TIPODOC"));

    // 24. A second pass for the second address?
    if (contract || k.picker->AltraSede()) break;
    // An invoice takes the administrative office without asking. The next pass starts with T = S =
    // 1, fills the suffix 1 fields and ends.
    if (invoice && Vero(head.Value(QStringLiteral("SEDEAMM")))) continue;
    if (S.isEmpty()) break;
    // For the other cases the user decides whether the second address goes into the head too.
    if (MsgBox(DizionMsg(202), vbYesNo + vbQuestion, QStringLiteral("Morvo")) != vbYes) break;
  }

  // The packaging contribution of the party.
  if (GestConai && CodiceTra(c, {"2", "5", "6", "10", "12", "13", "14", "33", "36", "37"}) && k.kind != QLatin1String("F") &&
      (!CodiceTra(c, {"36", "37"}) || tipoCaus == QLatin1String("S")) && Vero(k.pv(QStringLiteral("SOGGCONAI"))))
    k.copy({"SOGGCONAI", "ESENCONAI"});
  return EsitoCF::Scritto;
}

// Copies code, name, address and VAT number of a further party, without commercial terms. The
// suffix says which party of the head it is: none for 9001, 2 for 12222 and 66666, otherwise 1.
EsitoCF secondaria(Copia& k) {
  if (k.picker->VerifSosp()) return EsitoCF::Aperto;
  QString sfx = QStringLiteral("1");
  if (k.code == QLatin1String("9001")) sfx.clear();
  if (k.code == QLatin1String("12222") || k.code == QLatin1String("66666")) sfx = QStringLiteral("2");
  RigaSospesa& head = k.head;
  // The third party, suffix 2, is written without a code and does not touch SEDEAMM.
  if (sfx != QLatin1String("2")) head.SetValue(QStringLiteral("CODICE_CF") + sfx, k.cell(0));
  head.SetValue(QStringLiteral("NOMIN_CF") + sfx, k.cell(1));
  // The values come by grid position, so this depends on the column order of GridSeekCF: 2
  // address, 3 postal code, 4 town, 5 province.
  head.SetValue(QStringLiteral("INDIRIZ_CF") + sfx, k.cell(2));
  head.SetValue(QStringLiteral("LOCALIT_CF") + sfx, k.cell(4));
  head.SetValue(QStringLiteral("PROVINC_CF") + sfx, k.cell(5));
  head.SetValue(QStringLiteral("CAP_CF") + sfx, k.cell(3));
  QString vat;
  // Without a VAT number the tax code takes its place; with neither, the field is emptied.
  if (!Vuoto(k.pv(QStringLiteral("PART_IVA"))))
    vat = Testo(k.pv(QStringLiteral("PART_IVA"))).trimmed();
  else if (!k.pv(QStringLiteral("COD_FISC")).isNull())
    vat = Testo(k.pv(QStringLiteral("COD_FISC"))).trimmed();
  head.SetValue(QStringLiteral("PARTIVA_CF") + sfx, vat);
  if (sfx != QLatin1String("2")) head.SetValue(QStringLiteral("SEDEAMM"), sedeAmministrativa(k.party) ? 1 : 0);
  return EsitoCF::Scritto;
}

// Writes the carrier and adds its shipping charge to the document's.
EsitoCF vettore(Copia& k) {
  if (k.picker->VerifSosp()) return EsitoCF::Aperto;
  CopiaVettore(ContestoDaGlobali(), k.head, k.party, k.picker->AltraSede() ? QStringLiteral("1") : QString());
  double charge = Numero(k.pv(QStringLiteral("VETTSPFIS"))) > 0 ? Numero(k.pv(QStringLiteral("VETTSPFIS"))) : 0;
  const double share = Numero(k.pv(QStringLiteral("VETTSPPER")));
  // A fixed 10 plus 5 per cent of a total of 200 makes a charge of 20.
  if (share > 0) charge += share * Numero(k.head.Value(QStringLiteral("TOTXXX"))) / 100;
  // A carrier chosen again replaces the charge of the one before instead of adding to it.
  const double before = Numero(k.head.Value(QStringLiteral("SPEDIZVETT")));
  // With SPEDIZ at 35, of which 15 came from the former carrier, a new charge of 20 gives 35 - 15
  // + 20 = 40. SPEDIZVETT must be updated together with it, or the next choice would subtract the
  // wrong amount.
  k.head.SetValue(QStringLiteral("SPEDIZ"), Numero(k.head.Value(QStringLiteral("SPEDIZ"))) - before + charge);
  k.head.SetValue(QStringLiteral("SPEDIZVETT"), charge);
  return EsitoCF::Scritto;
}

}  // namespace

FamigliaCF FamigliaDocumentoCF(const QString& code) {
  const QString c = code.trimmed();
  if (CodiceTra(c, {"2", "5", "6", "7", "8", "10", "11", "12", "13", "14", "16", "33", "36", "37", "38", "602", "6001", "6002",
             "4000", "3000", "3001"}))
    return FamigliaCF::Principale;
  if (CodiceTra(c, {"100", "111", "122", "133", "144", "222", "333", "366", "377", "444", "555", "666", "777", "88", "12222",
             "66666", "9001"}))
    return FamigliaCF::Secondaria;
  if (CodiceTra(c, {"888", "1222", "1333", "5555", "6022", "6666", "7777", "4001", "40000"})) return FamigliaCF::Vettore;
  // Callers take this as not a document head, and no party is copied for the code.
  return FamigliaCF::Nessuna;
}

EsitoCF CopiaCFDocumento(frmSeekCF* picker, ChiamanteCF* caller, const QString& code, const QString& kind) {
  morvo::DataControl* dm = caller->DatMov();
  if (!dm || !dm->Recordset()) throw MembroMancante(QStringLiteral("DatMov"), code);
  db::Recordset& headRs = *dm->Recordset();
  // Collects the changes aside; they reach the caller's record at Applica.
  RigaSospesa head(headRs);
  Copia k{picker, caller, code.trimmed(), kind, *picker->DatSeekCF->Recordset(), head, std::nullopt};
  EsitoCF result = EsitoCF::Scritto;
  switch (FamigliaDocumentoCF(code)) {
    case FamigliaCF::Principale: result = principale(k); break;
    case FamigliaCF::Secondaria: result = secondaria(k); break;
    case FamigliaCF::Vettore: result = vettore(k); break;
    // Leaves before Applica, so the head is not touched, yet the confirmation goes on as if
    // written.
    case FamigliaCF::Nessuna: return EsitoCF::Scritto;
  }
  if (result != EsitoCF::Scritto) return result;
  head.Applica();
  // Handed over after the head is written, so a refused or failed copy leaves the caller no month
  // to save.
  if (k.month) caller->MeseRibaAlSalvataggio(*k.month);
  return EsitoCF::Scritto;
}
