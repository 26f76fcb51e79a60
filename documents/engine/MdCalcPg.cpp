/*
 * Splits the total of a document, journal entry or job order into instalments with due dates and
 * turns them into open-item rows. CalcPg works out the amounts, asks what it must and fills a plan
 * and a list of header fields; ScriviPianoScadenze carries the plan out, deleting the old items
 * and inserting the new ones. CalcPg calls it when asked to write, otherwise it only locks the old
 * rows and leaves the plan in its result. Job orders bypass the plan: their rows go into the
 * caller's recordset. An unanswered question ends the run, which starts again from the top once
 * the answer is supplied.
 */
#include "documents/engine/MdCalcPg.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "core/engine/MdLock.h"
#include "documents/engine/MdScadenze.h"
#include "parties/engine/MdStdFido.h"
#include "parties/engine/RigaCF.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

using namespace morvo;

namespace {

// The run ends here: a question to ask.
struct Domanda {};

// A missing recordset or a column the header lacks reads as Null, so the same code can serve
// headers of different tables; the helpers below then take Null as zero or not set.
QVariant campo(const db::Recordset* rs, const char* f) {
  const QString name = QLatin1String(f);
  return rs && rs->HasField(name) ? rs->Value(name) : QVariant();
}
Denaro denaro(const QVariant& v) { return v.isNull() ? Denaro() : Denaro::DaValore(v); }
// Null, zero and negative all count as not set: a CAMBIO of 0, for instance, leaves the exchange
// factor at 1.
bool positivo(const QVariant& v) { return !v.isNull() && v.toDouble() > 0; }

// The name is checked because it is joined into SQL text, where a table name cannot be a bound
// parameter.
QString tabella(const ContestoDitta& d, Db db, const QString& t) {
  return db::SafeName(db::CheckedCatalog(d.nomeCatalogo(db)) + QLatin1Char('.') + t);
}

// These kinds share the document path; 1001 (journal) and 3000 (job order) have their own, and
// CalcPg refuses any other code.
bool codiceDocumento(const QString& c) {
  return c == QLatin1String("10") || c == QLatin1String("11") || c == QLatin1String("13") || c == QLatin1String("14") ||
         c == QLatin1String("33") || c == QLatin1String("38");
}

// The year of a document date as the open items are selected by it: through the
// server's reading of the stored date, with the company's date style.
QString annoDi(const QString& colonna, int& n, QVariantList& params, const ContestoDitta& d, int anno) {
  // On entry n is the number of the next free placeholder, so params must already hold n-1 values.
  // Style and year are appended in the order of their placeholders: after one NUMREG parameter
  // they become $2 and $3, and n is left at 4.
  params << d.StileData << anno;
  const QString s = QStringLiteral(" AND EXTRACT(YEAR FROM morvo.data_iso(%1, $%2)) = $%3").arg(colonna).arg(n).arg(n + 1);
  n += 2;
  return s;
}

// The number suffix: equal to the header's, or none at all.
QString suffisso(const QString& bis, int& n, QVariantList& params) {
  // A blank suffix matches both Null and spaces and takes no parameter, so n stays where it is.
  if (bis.isEmpty()) return QStringLiteral(" AND (NUMEROBIS IS NULL OR rtrim(NUMEROBIS) = '')");
  params << bis;
  return QStringLiteral(" AND NUMEROBIS = $%1").arg(n++);
}

// An amount as the rows carry it: its exact decimal text.
QVariant soldi(const Denaro& d) { return d.testo(); }

// Amounts arrive as text and leave as JSON strings, so their decimals never pass through a double.
// Booleans become 1 or 0, and a Null becomes a JSON null, which the server reads back as NULL.
QJsonValue json(const QVariant& v) {
  if (v.isNull()) return QJsonValue();
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
      return v.toLongLong();
    case QMetaType::Double:
      return v.toDouble();
    case QMetaType::Bool:
      return v.toBool() ? 1 : 0;
    case QMetaType::QDate:
      return v.toDate().toString(Qt::ISODate);
    default:
      return v.toString();
  }
}

}  // namespace

// The letter goes into CNT and tells apart kinds whose items share tbSosp. Code 11 gets none, its
// items being in tbSospA, and CalcPg then leaves CNT out of the condition.
QString LetteraScadenze(const QString& codice) {
  const QString c = codice.trimmed();
  if (c == QLatin1String("10") || c == QLatin1String("3000")) return QStringLiteral("V");
  if (c == QLatin1String("13")) return QStringLiteral("A");
  if (c == QLatin1String("14")) return QStringLiteral("N");
  if (c == QLatin1String("33")) return QStringLiteral("R");
  if (c == QLatin1String("38")) return QStringLiteral("X");
  return QString();
}

// The first letter of each pair in FmtData picks the part: d the day, m the month, anything else
// the two-digit year. 5 March 2024 with "/" gives "05/03/24" for ddmmyy and "03/05/24" for mmddyy;
// an invalid date gives an empty text.
QString TestoScadenza(const QDate& d, const ContestoDitta& ditta, const QString& separatore) {
  if (!d.isValid()) return QString();
  const QString fmt = (ditta.FmtData.isEmpty() ? QStringLiteral("ddmmyy") : ditta.FmtData).toLower();
  auto parte = [&](const QString& p) {
    if (p.startsWith(QLatin1Char('d'))) return QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
    if (p.startsWith(QLatin1Char('m'))) return QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
  };
  return parte(fmt.left(2)) + separatore + parte(fmt.mid(2, 2)) + separatore + parte(fmt.right(2));
}

QString TabellaAnni(const ContestoDitta& ditta, const QString& t) { return tabella(ditta, Db::Anni, t); }

// Returns 0 when done, and also when a question was answered no: out.interrotto is then set and no
// plan has been built. On -1, out.domanda tells a question still to be asked from an error. The
// questions all come before the plan, the locks and the writes, so a run that stops to ask has
// changed neither the header nor the items.
int CalcPg(db::Connection& cn, const ContestoDitta& ditta, IngressoCalcPg& in, EsitoCalcPg& out) {
  out = EsitoCalcPg();
  out.codice = in.codice;
  out.codicePag = in.codicePag;
  LetturaRisposte lettura(in.risposte);
  // The answer to the next question met, or the run ends to ask it.
  auto chiedi = [&](int numero) {
    // The test is whether an answer exists, not what it says: a recorded no is returned as false
    // and is not asked again.
    if (const std::optional<bool> si = lettura.prossima(numero)) return *si;
    out.domanda = numero;
    throw Domanda{};
  };
  Sezione sect(QStringLiteral("Sect. CalcPg() - Initialization ..."), out.errore);
  const auto passo = [&](const char* t) { sect.step(QStringLiteral("Sect. CalcPg() - ") + QLatin1String(t)); };
  try {
    return sect.run([&] {
      const QString code = in.codice.trimmed();
      const bool journal = code == QLatin1String("1001");
      const bool jobOrder = code == QLatin1String("3000");
      const bool docMode = codiceDocumento(code);
      if (!journal && !jobOrder && !docMode)
        throw MorvoError(ERR_INVALID_CALL, QStringLiteral("CalcPg"), QStringLiteral("Unknown document kind %1").arg(code));
      if (!in.testa || !in.testa->IsOpen() || in.testa->Eof() || in.testa->Bof())
        throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("CalcPg"), QStringLiteral("No current header"));
      if ((journal || jobOrder) && !in.rate)
        throw MorvoError(ERR_INVALID_CALL, QStringLiteral("CalcPg"), QStringLiteral("No open-items recordset"));
      // The row locks and the replacement of the items have to hold together with the header's
      // save, so the caller's transaction must already be open.
      if (!cn.inTransaction())
        throw MorvoError(ERR_INVALID_CALL, QStringLiteral("CalcPg"), QStringLiteral("The schedule runs inside a transaction."));
      db::Recordset* head = in.testa;
      const int nd = ditta.NumDec;
      const QDate docDate = DataDaTesto(in.data, ditta);
      if (!docDate.isValid())
        throw MorvoError(ERR_TYPE_MISMATCH, QStringLiteral("CalcPg"), QStringLiteral("The document date '%1' is no date").arg(in.data));
      // The field has two meanings. In a journal entry it is the party with a sign, positive for a
      // customer, zero or negative for a supplier; in a document it is the payment code the header
      // had before.
      const long signedParty = in.codicePagPrima;  // journal mode

      // Packaging levy.
      Denaro amount = in.importo, vat = in.iva;
      std::optional<Denaro> alt = in.alternativo;
      // The levy raises the amounts and its VAT raises vat together, because later steps subtract
      // vat from the amount to get the taxable part. Code 11, reasons 2 and 22 and supplier
      // journal entries leave it out.
      if (ditta.GestConai && Vero(campo(head, "SOGGCONAI")) && code != QLatin1String("11") && in.causale != 2 &&
          in.causale != 22 && !(journal && signedParty < 0)) {
        amount += denaro(campo(head, "TOTCONAI"));
        if (alt) *alt += denaro(campo(head, "TOTCONAI"));
        vat += denaro(campo(head, "TOTIVACONAI"));
      }
      // Deductions and exchange rate.
      Fattore c = Fattore::Di(1), b = Fattore::Di(1);
      Denaro a;
      // Deductions are taken from documents only; for journals and job orders they stay at zero.
      if (docMode) {
        if (positivo(campo(head, "CAMBIO"))) c = Fattore::DaValore(campo(head, "CAMBIO"));
        a = denaro(campo(head, "ACCONTO")) + denaro(campo(head, "ABBUONO")) + denaro(campo(head, "CAPARRA")) +
            denaro(campo(head, "TOTOMAG"));
      }
      if (journal && positivo(campo(head, "CAMBIO"))) b = Fattore::DaValore(campo(head, "CAMBIO"));
      // v ends up in TOTVALUTA, h in the other totals. A document's rate multiplies h, a journal's
      // multiplies v, and a job order uses none. For a document of 110 with deductions of 10 and a
      // CAMBIO of 2, v is 100 and h is 200.
      Denaro v = amount.per(b, nd) - a.per(b, nd);
      Denaro h = amount.per(c, nd) - a.per(c, nd);
      std::optional<Denaro> vAlt;
      if (alt) {
        vAlt = alt->per(b, nd) - a.per(b, nd);
        *alt = alt->per(c, nd) - a.per(c, nd);
      }
      // The EU flag of a foreign supplier.
      bool eu = false;
      if ((code == QLatin1String("11") || (journal && signedParty < 0)) && Vero(campo(head, "ESTERO")))
        eu = Vero(campo(head, "CEE"));

      passo("Opening master data database ...");
      const QString bis = Testo(campo(head, "NUMEROBIS")).trimmed();
      long codicePag = in.codicePag;
      const QString table = journal ? QStringLiteral("tbPartite")
                                    : (code == QLatin1String("11") ? QStringLiteral("tbSospA") : QStringLiteral("tbSosp"));
      // The document's own open items: its kind, number, suffix and the year of its date.
      QString where;
      // This condition and its parameters serve three times: to read the old items, to lock them
      // and to delete them. Text and list must therefore grow in step.
      QVariantList params;
      int n = 1;
      if (journal) {
        where = QStringLiteral("NUMREG = $%1").arg(n++);
        params << qlonglong(in.numero);
        where += annoDi(QStringLiteral("DATADOC"), n, params, ditta, docDate.year());
      } else if (docMode) {
        const QString letter = LetteraScadenze(code);
        if (!letter.isEmpty()) {
          where = QStringLiteral("CNT = $%1 AND ").arg(n++);
          params << letter;
        }
        where += QStringLiteral("NUMERO = $%1").arg(n++);
        params << qlonglong(in.numero);
        where += suffisso(bis, n, params);
        where += annoDi(QStringLiteral("DATA"), n, params, ditta, docDate.year());
      }
      // Everything the run reads, in one round trip: the payment terms, the first of
      // the document's open items, the party's terms.
      const bool suppliers = journal ? signedParty <= 0 : code == QLatin1String("11");
      const long party = journal ? std::abs(signedParty) : in.codiceCF;
      db::Batch reads(cn);
      // The results are read by column position further down, so the order of the columns in these
      // SELECTs must not change without the indexes that use it.
      reads.add(QStringLiteral("SELECT NUMERO_RATE, INIZIO_SCAD, INIZIO_GG, INTERVALLO, INTERV_GG, NOMESIESCL, IVA1RATA, "
                               "IVA1RATASOLO, TIPO, TP FROM ") +
                    tabella(ditta, Db::Varie, QStringLiteral("tbPagam")) + QStringLiteral(" WHERE CODICE_PAG = $1"),
                {qlonglong(codicePag)});
      // A job order reads no old items, which moves the party's result from index 2 to index 1.
      const bool readOld = !jobOrder;
      // Only the first old item is fetched: its two flags alone decide whether the user is asked
      // before the schedule is replaced.
      if (readOld)
        reads.add(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY NUMRATA, SQZ LIMIT 1")
                      .arg(journal ? QStringLiteral("PAGATO, LIQUID") : QStringLiteral("SURIBA, CONTROLLO"), TabellaAnni(ditta, table), where),
                  params);
      reads.add(QStringLiteral("SELECT MESIESCL1, GGSCAD1, MESIESCL2, GGSCAD2, GGPIU, ESTERO, GESTPART, RITENUTA, "
                               "BANCAINC, NOMINATIVO, FIDO, CODICE FROM ") +
                    tabella(ditta, Db::Clienti, suppliers ? QStringLiteral("tbFornitori") : QStringLiteral("tbClienti")) +
                    QStringLiteral(" WHERE CODICE = $1"),
                {qlonglong(party)});
      const std::vector<db::Result> read = reads.run();
      const db::Result& pag = read[0];
      const db::Result empty;
      const db::Result& old = readOld ? read[1] : empty;
      const db::Result& cf = read[readOld ? 2 : 1];
      bool skip = in.senzaDomande;
      int numeroRate = 0;
      // For a document an unknown payment code is not fatal: the code becomes 0, so no instalments
      // are made, while the old items are still purged and the header's boxes cleared. A journal
      // entry or job order stops with an error.
      if (pag.rows() == 0) {
        if (!docMode)
          throw MorvoError(ERR_ITEM_NOT_FOUND, QStringLiteral("CalcPg"), QStringLiteral("Payment code %1 not found").arg(codicePag));
        out.messaggi << 208;
        codicePag = 0;
      } else {
        numeroRate = pag.value(0, 0).toInt();
        // Terms with no instalments are valid: the document questions are skipped and the loops
        // below run zero times, so only the purge is left.
        if (numeroRate == 0) {
          skip = true;
          out.senzaRate = true;
        }
      }
      out.codicePag = codicePag;

      passo("Checking data ...");
      // Question 210 guards old items already marked, by SURIBA in tbSosp or by an asterisk in
      // CONTROLLO; 209 is asked when there are no items yet. Unmarked old items are replaced
      // without asking.
      if (docMode && !skip && !amount.zero()) {
        if (old.rows() > 0) {
          const bool presented = table == QLatin1String("tbSosp") && Vero(old.value(0, 0));
          if (presented || Testo(old.value(0, 1)).contains(QLatin1Char('*'))) {
            if (!chiedi(210)) {
              // After a no the old items stay, so the header goes back to the payment code and
              // type they were made with, if there was one.
              if (in.codicePagPrima > 0) {
                head->SetValue(QStringLiteral("CODICE_PAG"), qlonglong(in.codicePagPrima));
                head->SetValue(QStringLiteral("TIPO"), in.tipoPrima);
              }
              out.interrotto = true;
              return 0;
            }
          }
        } else if (codicePag != 0) {
          if (!chiedi(209)) {
            // After a no to a first schedule the header's five instalment boxes are emptied, so
            // that they show none.
            for (int i = 1; i <= 5; ++i) {
              head->SetValue(QStringLiteral("SCADTOT%1").arg(i), 0);
              head->SetValue(QStringLiteral("SCADDAT%1").arg(i), QString());
            }
            out.interrotto = true;
            return 0;
          }
        }
      }
      // The alternative amount, when given, is the one scheduled.
      if (alt && !alt->zero()) {
        // An alternative of zero counts as not given. vAlt was filled whenever alt has a value, so
        // reading it here is valid.
        h = *alt;
        v = *vAlt;
      }
      // This case is limited to purchases, code 11 or a journal entry with in.acquisti above 0,
      // and needs both the company's setting and the header's own flag.
      const bool self = ditta.CnfAutoFatt && (code == QLatin1String("11") || (journal && in.acquisti > 0)) &&
                        Vero(campo(head, "AUTOFATT"));
      if (eu || self) {
        h -= vat;
        v -= vat;
      }

      passo("Processing function EsegueExcRst0() ...");
      if (journal && codicePag > 0) {
        // The call to chiedi stands last so that an answer is used up only when the item is paid
        // or settled; a rerun must meet the questions in the same order as the answers were given.
        if (old.rows() > 0 && (Vero(old.value(0, 0)) || Vero(old.value(0, 1))) && !chiedi(211)) {
          out.interrotto = true;
          return 0;
        }
      }

      passo("Purging old payments (tbPartite, tbSosp) ...");
      PianoScadenze& plan = out.piano;
      // The plan purges even when no new rows follow, which is how a document without payment
      // terms loses its old items.
      if (!jobOrder) {
        plan.tabella = table;
        plan.purga = true;
        plan.condizione = where;
        plan.parametri = params;
      }
      if (journal) out.codice = QStringLiteral("1000");

      // What the header gets, set only once everything is ready.
      QVector<std::pair<QString, QVariant>> headFields;
      // The list is applied in order, so these blanks come first and the instalments added later
      // overwrite them: with two instalments, boxes 3 to 5 stay empty. Dates are cleared as Null
      // in a journal header, which takes real dates, and as empty text in a document header, which
      // takes formatted ones.
      auto clearHead = [&] {
        for (int i = 1; i <= 5; ++i) {
          headFields.append({QStringLiteral("SCADTOT%1").arg(i), 0});
          headFields.append({QStringLiteral("SCADDAT%1").arg(i), journal ? QVariant() : QVariant(QString())});
        }
      };

      // A party and its terms.
      EsclusioniScadenza escl;
      bool estero = false, gestPart = false, ritenuta = false;
      QVariant bancaInc, nominativo;
      QVector<QVariantList> rows;
      QStringList cols;
      if (codicePag != 0) {
        passo("Getting master data parameters ...");
        const RegolePagamento regole{pag.value(0, 1), pag.value(0, 2), pag.value(0, 3), pag.value(0, 4)};
        if (cf.rows() > 0) {
          // The party's excluded months and extra days count only when the terms have a positive
          // INIZIO_SCAD and do not switch them off with NOMESIESCL. A month without its day, or a
          // day without its month, is ignored.
          if (positivo(regole.inizioScad) && !Vero(pag.value(0, 5))) {
            if (cf.value(0, 0).toInt() > 0 && cf.value(0, 1).toInt() > 0) {
              escl.mese1 = cf.value(0, 0).toInt();
              escl.giorno1 = cf.value(0, 1).toInt();
            }
            if (cf.value(0, 2).toInt() > 0 && cf.value(0, 3).toInt() > 0) {
              escl.mese2 = cf.value(0, 2).toInt();
              escl.giorno2 = cf.value(0, 3).toInt();
            }
            if (cf.value(0, 4).toInt() > 0) escl.giorniPiu = cf.value(0, 4).toInt();
          }
          estero = Vero(cf.value(0, 5));
          gestPart = Vero(cf.value(0, 6));
          ritenuta = Vero(cf.value(0, 7));
          bancaInc = cf.value(0, 8);
          nominativo = cf.value(0, 9);
          // The credit limit only warns: message 996 is added both when the exposure exceeds it
          // and when the exposure could not be computed, and the schedule goes on. A Null or zero
          // FIDO means no limit to check.
          if (ditta.CnfGestFido && !cf.isNull(0, 10) && cf.value(0, 10).toDouble() != 0 && !h.zero() &&
              (code == QLatin1String("10") || code == QLatin1String("13") || code == QLatin1String("33") ||
               code == QLatin1String("38"))) {
            int mode = 1;
            double notes = 0, orders = 0, movements = 0;
            Errore fido;
            const double exposure = CalcTotFido(mode, int(party), notes, orders, movements, ditta, fido);
            if (fido.presente()) {
              out.erroreFido = fido;
              out.messaggi << 996;
            } else if (Denaro::Di(exposure) > Denaro::DaValore(cf.value(0, 10))) {
              out.messaggi << 996;
            }
          }
        }
        if (code == QLatin1String("14") || in.causale == 7) ritenuta = false;
        // A bank on the header takes precedence over the party's own.
        if ((docMode || jobOrder) && !Vuoto(campo(head, "BANCAINC"))) bancaInc = campo(head, "BANCAINC");

        // Withholding and contributions, on the taxable part of the amount.
        const bool withholdingKind = code != QLatin1String("11") && code != QLatin1String("13") &&
                                     code != QLatin1String("14") && code != QLatin1String("38") && !jobOrder;
        // With the kinds excluded above, this leaves codes 10 and 33 and journal entries that are
        // not for a supplier.
        if (ritenuta && withholdingKind && (!journal || (signedParty >= 0 && in.causale != 7 && in.causale != 8))) {
          // Example with h 1220 and vat 220: the base is 1000. RITIMP 50 and RITACC 20 withhold
          // 100, ENASARCO 5 takes 50, INTEGRAT 4 adds 40 and, at PERC_IVA 22, raises vat to
          // 228.80. The new h is 1000 - 100 - 50 + 40 + 228.80 = 1118.80.
          const Denaro base = h - vat;
          Denaro d, e, f;
          const QVariant ritImp = campo(head, "RITIMP"), ritAcc = campo(head, "RITACC");
          if (positivo(ritImp) && positivo(ritAcc))
            d = base.percento(Fattore::DaValore(ritImp)).percento(Fattore::DaValore(ritAcc), nd);
          if (positivo(campo(head, "ENASARCO"))) e = base.percento(Fattore::DaValore(campo(head, "ENASARCO")), nd);
          if (positivo(campo(head, "INTEGRAT"))) {
            f = base.percento(Fattore::DaValore(campo(head, "INTEGRAT")), nd);
            vat += f.percento(Fattore::DaValore(campo(head, "PERC_IVA")), nd);
          }
          h = base - d - e + f + vat;
        }

        passo("Purging old scheduled payments (SCADTOT, SCADDAT) ...");
        if (docMode) clearHead();
        // A journal header is touched only when the company's setting for customers or for
        // suppliers asks for it; the same test decides below whether the instalments are copied
        // there.
        if (journal && ((signedParty > 0 && ditta.CnfNoScPgCl) || (signedParty <= 0 && ditta.CnfNoScPgFr))) clearHead();
        const bool headFieldsJournal = journal && ((signedParty > 0 && ditta.CnfNoScPgCl) || (signedParty <= 0 && ditta.CnfNoScPgFr));

        passo("Calculate expiration dates ...");
        // An unpaid item is registered again as one instalment, whatever the terms say.
        const int count = in.insoluto ? 1 : numeroRate;
        QVector<Denaro> home(count), cur(count);
        if (count >= 1) {
          if (count < 2) {
            home[0] = h;
            cur[0] = v;
          } else {
            const Fattore nf = Fattore::Di(count), nf1 = Fattore::Di(count - 1);
            for (int i = 0; i < count; ++i) {
              // IVA1RATASOLO is tested first and wins over IVA1RATA. For 122 with 22 of VAT in
              // three instalments, it gives 22, 50, 50; IVA1RATA gives 55.33, 33.33, 33.34;
              // neither gives 40.67, 40.67, 40.66. The divisor count - 1 is at least 1 here.
              if (Vero(pag.value(0, 7))) {
                home[i] = i == 0 ? vat : (h - vat).diviso(nf1, nd);
                cur[i] = i == 0 ? vat : (v - vat).diviso(nf1, nd);
              } else if (Vero(pag.value(0, 6))) {
                home[i] = (h - vat).diviso(nf, nd) + (i == 0 ? vat : Denaro());
                cur[i] = (v - vat).diviso(nf, nd) + (i == 0 ? vat : Denaro());
              } else {
                home[i] = h.diviso(nf, nd);
                cur[i] = v.diviso(nf, nd);
              }
            }
          }
          // The last instalment takes what the others leave.
          Denaro sh, sv;
          // The share computed above for the last instalment is replaced by the remainder, so the
          // instalments add up to the total exactly despite the rounding.
          for (int i = 0; i + 1 < count; ++i) {
            sh += home[i];
            sv += cur[i];
          }
          home[count - 1] = h - sh;
          cur[count - 1] = v - sv;
        }
        out.rate = home;

        passo("Creating Scheduled Payments ...");
        const bool negative = code == QLatin1String("14");
        const QString letter = LetteraScadenze(code);
        // Names and values are paired by position only: a column added here needs its value at the
        // same place in the row built below.
        if (journal) {
          cols = {"NUMREG", "DATADOC", "NUMPART", "NUMDOC", "CODICE_CF", "NOMIN_CF", "SOGGETTO", "TOTSALDO",
                  in.nominCF.trimmed().toUpper() == QLatin1String("A") ? "AVERE" : "DARE", "TOTDOC", "TOTVALUTA", "TOTIMP",
                  "DATA_SCAD", "FATTFORN", "CODICE_AG", "CODICE_AG1", "NOTE", "NUMCAUS", "NUMPROT", "INSOLUTO", "NUMEROBIS",
                  "CODICE_PAG", "TIPO", "TP", "NUMRATA", "CAMBIO", "VALUTA"};
        } else if (jobOrder) {
          cols = {"NUMERO_DOC", "NUMERO", "DATA", "CONTROLLO", "TOTSALDO", "TOTXXX", "TOTVALUTA", "DATA_SCAD", "BANCAINC",
                  "CNT", "NUMEROBIS", "CODICE_PAG", "TIPO", "TP", "NUMRATA", "CAMBIO", "VALUTA"};
        } else {
          cols = {"NUMERO", "DATA", "CODICE_CF", "NOMIN_CF", "ESTERO", "GESTPART", "RITENUTA", "CONTROLLO", "TOTSALDO",
                  "TOTXXX", "TOTVALUTA", "DATA_SCAD", "BANCAINC", "CNT", "FATTFORN", "CODICE_AG", "CODICE_AG1", "NUMEROBIS",
                  "CODICE_PAG", "TIPO", "TP", "NUMRATA", "CAMBIO", "VALUTA"};
        }
        // An empty suffix is stored as Null, one of the two forms that suffisso looks for.
        const QVariant numeroBis = bis.isEmpty() ? QVariant() : QVariant(bis);
        // Both dates live outside the loop because the calls update them: the first instalment
        // starts from the document date, the following ones from what the previous call left.
        QDate due = docDate, natural;
        for (int i = 0; i < count; ++i) {
          Errore de;
          const int r = i == 0 ? CalcolaDtScad1(regole, due, natural, escl, de) : CalcolaDtScad2(regole, due, natural, escl, de);
          if (r != 0) throw de.errore;
          // Code 14 turns its instalments negative in TOTXXX, TOTVALUTA and the header; TOTSALDO
          // and out.rate keep the sign they were computed with.
          const Denaro hh = negative ? -home[i] : home[i];
          const Denaro vv = negative ? -cur[i] : cur[i];
          QVariantList row;
          if (journal) {
            const bool supplier = signedParty < 1;
            QVariant fattForn;
            // The name of the header's first column decides where the supplier's document number
            // is read, so the column order of the caller's query matters here.
            if (supplier) fattForn = head->FieldName(0).compare(QLatin1String("NUMERO_DOC"), Qt::CaseInsensitive) != 0
                                         ? campo(head, "NUMDOC")
                                         : campo(head, "FATTFORN");
            // Document number 123 dated "150324" gives "000123/24"; of a number longer than six
            // digits only the first six are kept.
            const QString numPart = QStringLiteral("%1").arg(in.codiceCF, 6, 10, QLatin1Char('0')).left(6) +
                                    QLatin1Char('/') + in.data.trimmed().right(2);
            const Denaro imp = h.diviso(Fattore::Di(count), nd) - denaro(campo(head, "TOTIVA"));
            // In a journal entry the input fields carry other things than in a document: codiceCF
            // is the document number, tipoPrima the note and signedParty the party. The agents are
            // left Null for a supplier.
            row << qlonglong(in.numero) << in.data.trimmed() << numPart << qlonglong(in.codiceCF) << qlonglong(std::abs(signedParty))
                << Testo(nominativo).left(20) << (supplier ? 1 : 0) << soldi(h) << soldi(home[i])
                << soldi(home[i]) << soldi(cur[i]) << soldi(imp)
                << TestoScadenza(due, ditta, QString()) << fattForn
                << (supplier ? QVariant() : campo(head, "CODICE_AG")) << (supplier ? QVariant() : campo(head, "CODICE_AG1"))
                << in.tipoPrima << in.causale
                << (positivo(in.protocollo) ? QVariant(in.protocollo.toLongLong()) : QVariant())
                << (in.insoluto ? 1 : 0) << numeroBis << qlonglong(codicePag) << pag.value(0, 8) << pag.value(0, 9) << (i + 1)
                << campo(head, "CAMBIO") << campo(head, "VALUTA");
            // The header has room for five instalments; later ones exist only as open items.
            if (headFieldsJournal && i < 5) {
              headFields.append({QStringLiteral("SCADTOT%1").arg(i + 1), home[i].comeDouble()});
              headFields.append({QStringLiteral("SCADDAT%1").arg(i + 1), due});
            }
          } else if (jobOrder) {
            row << campo(head, "NUMERO_DOC") << qlonglong(in.numero) << in.data.trimmed() << QString()
                << soldi(home[i]) << soldi(home[i]) << soldi(cur[i])
                << TestoScadenza(due, ditta, QStringLiteral("/")) << bancaInc << QStringLiteral("V") << numeroBis
                << qlonglong(codicePag) << pag.value(0, 8) << pag.value(0, 9) << (i + 1) << campo(head, "CAMBIO")
                << campo(head, "VALUTA");
          } else {
            const bool purchase = code == QLatin1String("11");
            // TOTSALDO repeats the whole amount on each row, while TOTXXX and TOTVALUTA hold the
            // single instalment. The supplier's invoice number is for purchases only, the agents
            // for the other kinds only.
            row << qlonglong(in.numero) << in.data.trimmed() << qlonglong(in.codiceCF) << in.nominCF << (estero ? 1 : 0)
                << (gestPart ? 1 : 0) << (ritenuta ? 1 : 0) << QString() << soldi(h) << soldi(hh)
                << soldi(vv) << TestoScadenza(due, ditta, QStringLiteral("/")) << bancaInc
                << (letter.isEmpty() ? QVariant() : QVariant(letter))
                << (purchase && !Vuoto(campo(head, "FATTFORN")) ? campo(head, "FATTFORN") : QVariant())
                << (purchase ? QVariant() : campo(head, "CODICE_AG")) << (purchase ? QVariant() : campo(head, "CODICE_AG1"))
                << numeroBis << qlonglong(codicePag) << pag.value(0, 8) << pag.value(0, 9) << (i + 1) << campo(head, "CAMBIO")
                << campo(head, "VALUTA");
            if (i < 5) {
              headFields.append({QStringLiteral("SCADTOT%1").arg(i + 1), hh.comeDouble()});
              headFields.append({QStringLiteral("SCADDAT%1").arg(i + 1), TestoScadenza(due, ditta, QStringLiteral("/"))});
            }
          }
          rows.append(row);
        }
        // These keys let ScriviPianoScadenze find the original item that went unpaid; numDoc comes
        // from codiceCF, which holds the document number in a journal entry.
        if (in.insoluto && journal) {
          plan.reinsoluto = true;
          plan.soggetto = signedParty > 0 ? 0 : 1;
          plan.codiceCF = std::abs(signedParty);
          plan.dataDoc = in.data.trimmed();
          plan.numDoc = in.codiceCF;
          plan.numeroBis = bis;
        }
      } else if (docMode) {
        // No payment left: the header keeps no instalments the items do not have.
        clearHead();
      }
      if (!jobOrder) {
        plan.colonne = cols;
        plan.righe = rows;
      }

      // Written now, or only checked for the header's save.
      if (jobOrder) {
        for (const QVariantList& row : rows) {
          in.rate->AddNew();
          for (int i = 0; i < cols.size(); ++i) {
            // Columns the caller's recordset did not select are passed over.
            if (!in.rate->HasField(cols[i])) continue;
            in.rate->SetValue(cols[i], row[i]);
          }
          in.rate->Update();
        }
      } else if (in.scrivi) {
        Errore e;
        if (ScriviPianoScadenze(cn, ditta, plan, out.messaggi, e) != 0) throw e.errore;
        // The items were replaced by direct SQL, so the caller's open recordset has to be read
        // again to show them.
        if (journal && in.rate && in.rate->IsOpen()) in.rate->Requery();
      } else if (plan.purga) {
        // Nothing is written in this case, but the rows to be purged are locked now, so a conflict
        // with another user comes up before the header is saved rather than after.
        BloccaRighe(cn, ditta.nomeCatalogo(Db::Anni), plan.tabella, {QStringLiteral("SQZ")}, plan.condizione, plan.parametri);
      }

      passo("Last Operations ...");
      // The header changes last, so a failure while computing or writing the items leaves these
      // fields as they were. The values are set but not saved here.
      for (const auto& [field, value] : headFields)
        if (head->HasField(field)) head->SetValue(field, value);
      return 0;
    });
  } catch (const Domanda&) {
    return -1;
  }
}

// Also usable on its own with a plan that CalcPg left unwritten. Returns 0 even when the unpaid
// original cannot be found, which is reported only as a number in messaggi.
int ScriviPianoScadenze(db::Connection& cn, const ContestoDitta& ditta, const PianoScadenze& piano, QVector<int>& messaggi,
                        Errore& errore) {
  Sezione sect(QStringLiteral("Sect. CalcPg() - Purging old payments (tbPartite, tbSosp) ..."), errore);
  return sect.run([&] {
    // An empty plan, as a job order leaves it, is accepted before the transaction is asked for.
    if (piano.vuoto()) return 0;
    if (!cn.inTransaction())
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("CalcPg"), QStringLiteral("The open items are written inside a transaction."));
    const QString catalog = ditta.nomeCatalogo(Db::Anni);
    const QString t = TabellaAnni(ditta, piano.tabella);
    // The same few statements document after document: planned once a connection.
    db::ReusedStatements reuse(cn);
    if (piano.righe.isEmpty()) {
      if (piano.purga) CancellaBloccate(cn, catalog, piano.tabella, {QStringLiteral("SQZ")}, piano.condizione, piano.parametri);
      return 0;
    }
    sect.step(QStringLiteral("Sect. CalcPg() - Creating Scheduled Payments ..."));
    QJsonArray rows;
    for (const QVariantList& r : piano.righe) {
      QJsonObject o;
      // Keys are lower-cased because json_populate_recordset matches them exactly to the column
      // names, which PostgreSQL folds to lower case when unquoted.
      for (int i = 0; i < piano.colonne.size(); ++i) o.insert(piano.colonne[i].toLower(), json(r.value(i)));
      rows.append(o);
    }
    QStringList cols;
    for (const QString& c : piano.colonne) cols << db::SafeColumn(c);
    const QString list = cols.join(QStringLiteral(", "));
    // The new rows in the order of their instalments, after the old items' locks
    // and deletion, in one statement.
    QVariantList params = piano.parametri;
    // The rows travel as one JSON parameter placed after those of the condition, whose
    // placeholders keep their numbers: for code 10 without a suffix the condition uses $1 to $4
    // and the rows are $5.
    params << QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
    // The table's own row type converts the values, so amounts sent as text reach their columns
    // exactly. SQZ is not among the listed columns and is left to the table; the ordinality keeps
    // the rows in instalment order.
    const QString source = QStringLiteral("SELECT %1 FROM json_populate_recordset(NULL::%2, $%3) WITH ORDINALITY AS r ORDER BY r.ordinality")
                               .arg(list, t)
                               .arg(params.size());
    db::Result added;
    if (piano.purga) {
      added = SostituisciBloccate(cn, catalog, piano.tabella, {QStringLiteral("SQZ")}, piano.condizione, params, list, source,
                                  QStringLiteral("SQZ"));
    } else {
      // The leading NULL puts the new key in the second column, where it is read below.
      added = cn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM (%3) nuove_righe RETURNING NULL, SQZ").arg(t, list, source),
                         params);
    }
    if (!piano.reinsoluto) return 0;

    sect.step(QStringLiteral("Sect. CalcPg() - Last Operations ..."));
    // Without a date and a number the original cannot be searched for; message 212 says so, and
    // the new item stays written.
    if (piano.dataDoc.isEmpty() || piano.numDoc == 0) {
      messaggi << 212;
      return 0;
    }
    // A plan of this kind comes from CalcPg with a single row, so the first result is the new
    // item.
    const qlonglong nuovo = added.value(0, 1).toLongLong();
    // The five fixed values take $1 to $5, the last being the date style used in the ordering, so
    // the suffix starts at 6.
    QVariantList keys{piano.soggetto, qlonglong(piano.codiceCF), piano.dataDoc, qlonglong(piano.numDoc), ditta.StileData};
    int n = 6;
    const QString bis = suffisso(piano.numeroBis, n, keys);
    const db::Result rows2 = cn.execute(
        QStringLiteral("SELECT SQZ, SOSPESA, INSOLUTO, NUMRATA FROM %1 WHERE SOGGETTO = $1 AND CODICE_CF = $2 AND DATADOC = $3 "
                       "AND NUMDOC = $4%2 ORDER BY morvo.data_iso(DATA_SCAD, $5) DESC NULLS LAST, SQZ DESC")
            .arg(t, bis),
        keys);
    // The latest due date comes first, and the first item with SOSPESA set is taken as the unpaid
    // one. The item just inserted matches the same keys, so it is skipped by its SQZ.
    for (int i = 0; i < rows2.rows(); ++i) {
      const qlonglong sqz = rows2.value(i, 0).toLongLong();
      if (sqz == nuovo || !Vero(rows2.value(i, 1))) continue;
      BloccaRighe(cn, catalog, piano.tabella, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
      cn.execute(QStringLiteral("UPDATE %1 SET INSOLUTO = 1 WHERE SQZ = $1").arg(t), {sqz});
      // The new item, written as instalment 1, takes over the number of the original and points to
      // it through RIFSQZ: if the third instalment went unpaid, the new row becomes number 3.
      cn.execute(QStringLiteral("UPDATE %1 SET NUMRATA = $1, RIFSQZ = $2 WHERE SQZ = $3").arg(t),
                 {rows2.value(i, 3), sqz, nuovo});
      return 0;
    }
    // No suspended item matched: the new row stays without a link, and message 213 reports it.
    messaggi << 213;
    return 0;
  });
}
