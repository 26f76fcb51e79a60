/*
 * Plays the demo's user at the windows: creates document heads, fills in their party, posts lines,
 * types cells, computes totals and fulfils, calling the same engines for each step. The working
 * day in ditta_ is the shared state, so the day must be set before the documents dated by it are
 * made. The document handles carry keys rather than open records, and each step reads the head or
 * rows again from the database and saves them before it returns. Engine questions are answered
 * inside loops that repeat the call with the answers given so far. What an engine refuses ends in
 * a MorvoError, so a story stops at its first failed step.
 */
#include "demo/engine/UtenteDemo.h"

#include <algorithm>

#include "core/engine/MdDiz.h"
#include "documents/engine/MdCalcDoc.h"
#include "documents/engine/MdGrigliaRighe.h"
#include "documents/engine/MdSatellitiDoc.h"
#include "documents/engine/MdTracciabilita.h"
#include "lookup/engine/MdStdVal.h"
#include "parties/engine/MdRicercaCF.h"
#include "parties/engine/MdStdDocCF.h"
#include "parties/engine/RigaCF.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/sys/MorvoError.h"
#include "stock/engine/EsegueMg.h"
#include "stock/engine/MdPostaRiga.h"
#include "stock/engine/MdSeekA.h"
#include "stock/engine/MdImpProd.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/MdTotRiga.h"
#include "stock/engine/PrezCar.h"
#include "stock/engine/PrezScar.h"
#include "warehouse/engine/MdEvasDoc.h"
#include "warehouse/engine/MdPrdMov.h"
#include "warehouse/engine/MdPrdPO.h"
#include "accounting/engine/MdContabMov.h"
#include "documents/engine/MdTotMov.h"
#include "engineering/engine/MdTempiComm.h"
#include "joborders/engine/MdComm.h"
#include "joborders/engine/MdLavComm.h"
#include "joborders/engine/MdRigheComm.h"
#include "joborders/engine/MdTotComm.h"
#include "platform/sys/Format.h"
#include "accounting/engine/MdPNotaEvas.h"

using namespace morvo;

namespace demo {

namespace {

// The window's kind text, as the line entry and the fulfilment read it.
QString tagPO(int kind) {
  // Any kind other than 5, 6 and 7 falls to the request for quotation's text, so a further kind
  // would need a case of its own.
  switch (kind) {
    case 5: return QStringLiteral("Preventivi");
    case 6: return QStringLiteral("Ordini Cliente");
    case 7: return QStringLiteral("Ordini Fornitore");
    default: return QStringLiteral("Rich. Offerta Fornitore");
  }
}

// A null field reads as empty text here and as 0 in numero, so the tests against 0 further down
// treat a missing value and a stored zero alike.
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

// The answers the demo's user gives to the engines' questions: Yes to go on without
// a variant (246), to force what the layers do not cover onto the current layer
// (249) and to the reversal's question on its quantity (76). A zero net price (248)
// would be a line the demo never meant: it is refused, and so is any other question.
bool risponde(int domanda) { return domanda == 246 || domanda == 249 || domanda == 76; }

}  // namespace

// ditta_ is the user's own copy of the context: giorno changes its date and year while the
// caller's constant one keeps its own.
UtenteDemo::UtenteDemo(const ContestoDitta& ditta, QStringList& diario) : ditta_(ditta), diario_(diario) {}
UtenteDemo::~UtenteDemo() = default;

// The day is written as ddMMyy, and its last two digits choose the year's tables: "101125" gives
// the suffix "25", "090126" gives "26". Date and suffix are set together because some steps take
// the year from one and some from the other.
void UtenteDemo::giorno(const QString& data) {
  ditta_.DataLav = data;
  ditta_.AnnoSfx = data.right(2);
}

void UtenteDemo::annota(const QString& t) { diario_.append(t); }

std::shared_ptr<db::Connection> UtenteDemo::connessione(Db db) const { return db::Acquire(ditta_.catalogo(db).info()); }

// Gives the first cell of the first row and ignores the rest. No row at all gives a null variant,
// which is how the lookups below notice a missing record.
QVariant UtenteDemo::valore(Db db, const QString& sql, const QVariantList& params) const {
  const db::Result r = connessione(db)->execute(sql, params);
  return r.rows() > 0 ? r.value(0, 0) : QVariant();
}

void UtenteDemo::esegui(Db db, const QString& sql, const QVariantList& params) const { connessione(db)->execute(sql, params); }

qlonglong UtenteDemo::articolo(const QString& codice) const {
  const QVariant n = valore(Db::Articoli, QStringLiteral("SELECT NUMERO FROM tbArticoli WHERE CODICE = $1"), {codice});
  if (n.isNull()) throw MorvoError(E_FAIL, QStringLiteral("demo"), QStringLiteral("The demo has no article %1.").arg(codice));
  return n.toLongLong();
}

// Turns the readable code into the numeric key that the documents store. It throws when there is
// none, because a 0 handed to creaPO or creaMov means "no party" and would leave the head blank
// without a word.
qlonglong UtenteDemo::cliente(const QString& codicePlus) const {
  const QVariant n = valore(Db::Clienti, QStringLiteral("SELECT CODICE FROM tbClienti WHERE CODICEPLUS = $1"), {codicePlus});
  if (n.isNull()) throw MorvoError(E_FAIL, QStringLiteral("demo"), QStringLiteral("The demo has no customer %1.").arg(codicePlus));
  return n.toLongLong();
}

// Suppliers are read through the customers' catalogue, Db::Clienti, where their table sits beside
// tbClienti.
qlonglong UtenteDemo::fornitore(const QString& codicePlus) const {
  const QVariant n = valore(Db::Clienti, QStringLiteral("SELECT CODICE FROM tbFornitori WHERE CODICEPLUS = $1"), {codicePlus});
  if (n.isNull()) throw MorvoError(E_FAIL, QStringLiteral("demo"), QStringLiteral("The demo has no supplier %1.").arg(codicePlus));
  return n.toLongLong();
}

// Sets the table's sequence so that the next row inserted takes this number as its key. For 5 it
// calls setval with 4 and true, so the next value is 5. For 1 it passes 1 and false, so that 1
// itself comes next, since a sequence that starts at 1 cannot be set to 0.
void UtenteDemo::prossimoNumero(Db db, const QString& tabella, const QString& chiave, long numero) const {
  const QString qualificata = ditta_.catalogo(db).schema() + QLatin1Char('.') + db::CheckedTableName(tabella).toLower();
  // The column name goes in lower case because pg_get_serial_sequence takes it literally, without
  // the folding that PostgreSQL gives to unquoted names in a query.
  esegui(db, QStringLiteral("SELECT setval(pg_get_serial_sequence($1, $2), $3, $4)"),
         {qualificata, chiave.toLower(), qlonglong(numero > 1 ? numero - 1 : 1), numero > 1});
}

// Does not return: it joins the step, its warnings and the engine's error into one text and throws
// it. The callers' endless loops rely on this to end, as do the lines after a refusal, which
// assume that the call succeeded.
void UtenteDemo::rifiuto(const QString& passo, const QStringList& avvisi, const Errore& e) const {
  QString t = QStringLiteral("demo: %1 was refused").arg(passo);
  if (!avvisi.isEmpty()) t += QStringLiteral(": ") + avvisi.join(QStringLiteral(" / "));
  if (e.presente()) t += QStringLiteral(" [%1: %2]").arg(e.sezione, e.errore.description());
  throw MorvoError(E_FAIL, QStringLiteral("demo"), t);
}

// ---- The party, as F3 copies it into a document head ----------------------------------

void UtenteDemo::copiaParte(db::Recordset& testa, const QString& c, bool cliente, qlonglong parte) const {
  // Works on a head that is already open and does not save it: the caller's Update writes the
  // party together with the other fields. The text c is the window's code, and it decides which
  // groups of fields this kind of document takes.
  auto cn = connessione(Db::Clienti);
  db::Recordset party;
  party.OpenParams(cliente ? QStringLiteral("SELECT * FROM tbClienti WHERE CODICE = $1") : QStringLiteral("SELECT * FROM tbFornitori WHERE CODICE = $1"),
                   {parte}, cn);
  if (party.RecordCount() == 0)
    throw MorvoError(E_FAIL, QStringLiteral("demo"), QStringLiteral("The demo has no party %1.").arg(parte));
  party.MoveFirst();
  RigaRs head(testa);
  const auto pv = [&](const char* f) { return party.Value(QLatin1String(f)); };
  const auto copy = [&](std::initializer_list<const char*> fields) {
    for (const char* f : fields) head.SetValue(QLatin1String(f), party.Value(QLatin1String(f)));
  };
  // Codes 8, 12 and 13 take the party's usual warehouse cause further down, where the other codes
  // take its contact details.
  const bool consegna = c == QLatin1String("12") || c == QLatin1String("8") || c == QLatin1String("13");
  head.SetValue(QStringLiteral("CODICE_CF"), 0);
  head.SetValue(QStringLiteral("CODICE_CF"), pv("CODICE"));
  // creaMov passes cliente as true for every kind but 8, so a head of kind 12 made through it gets
  // "C".
  if (c == QLatin1String("12")) head.SetValue(QStringLiteral("CF_CAUS"), cliente ? QStringLiteral("C") : QStringLiteral("F"));
  head.SetValue(QStringLiteral("NOMIN_CF"), pv("NOMINATIVO"));
  head.SetValue(QStringLiteral("INDIRIZ_CF"), pv("INDIRIZZO"));
  head.SetValue(QStringLiteral("LOCALIT_CF"), pv("LOCALITA"));
  head.SetValue(QStringLiteral("PROVINC_CF"), pv("PROVINCIA"));
  head.SetValue(QStringLiteral("CAP_CF"), pv("CAP"));
  head.SetValue(QStringLiteral("PARTIVA_CF"), testo(pv("PART_IVA")).trimmed());
  // Agents and last prices of a customer; the commercial conditions.
  if (cliente && c != QLatin1String("7") && c != QLatin1String("4000")) copy({"ULTVEND", "CODICE_AG", "CODICE_AG1"});
  copy({"FORZALIQ", "SCONTO", "SCONTO1", "FATTMAGG", "FATMLT", "PREZZ_LIST"});
  // The party's price mode is left out for codes 7 and 4000, for 8, 12 and 2 when the party is a
  // supplier, and everywhere when CnfFrzRic is set. A customer order (6) takes it unless CnfFrzRic
  // is on. The field matters later: lineaSu reads it from the head to choose between markup and
  // discounts.
  if (!(c == QLatin1String("7") || c == QLatin1String("4000") || ((c == QLatin1String("8") || c == QLatin1String("12")) && !cliente)) &&
      (c != QLatin1String("2") || cliente) && !ditta_.CnfFrzRic)
    copy({"RICARSCON"});
  copy({"RESA", "GARANZIA", "TRASPMEZZ", "PORTO", "VAR1"});
  // Contact, or the party's warehouse cause for delivery and goods-received notes.
  if (!consegna) {
    if (c != QLatin1String("2")) copy({"PERS_RIF", "FAX", "SPEDIZIONE"});
  } else if (numero(pv("CODICE_CAUS")) > 0) {
    // A cause number that is not in the table leaves the head as it is, while the cause given
    // explicitly to creaMov must exist.
    const CondizioneSql q = CausaleMagazzinoCF(pv("CODICE_CAUS").toInt());
    db::Recordset cause;
    cause.OpenParams(q.sql, q.params, ditta_.catalogo(Db::Varie).info());
    if (cause.RecordCount() > 0) {
      cause.MoveFirst();
      CopiaCausale(head, cause);
    }
  }
  // Bank, language, VAT, currency.
  head.SetValue(QStringLiteral("ABI"), testo(pv("VAR2")).left(5));
  // ABI and CAB are the five-digit codes of an Italian bank and its branch, so whatever follows
  // the fifth character in VAR2 and VAR22 is left behind.
  head.SetValue(QStringLiteral("CAB"), testo(pv("VAR22")).left(5));
  copy({"BANCAINC", "LINGUART", "ALIQCOD", "ALIQIVA", "PERC_IVA", "PERC_IND", "VALUTA"});
  // The company's decimals and a rate of 1 go in before GestValuteDoc, so that they cannot
  // overwrite anything it writes to the head for the party's currency.
  head.SetValue(QStringLiteral("NUMDEC"), ditta_.NumDec);
  head.SetValue(QStringLiteral("CAMBIO"), 1);
  Errore e;
  if (GestValuteDoc(pv("VALUTA"), head, ditta_.catalogo(Db::Varie).info(), e) != 0) rifiuto(QStringLiteral("the party's currency"), {}, e);
  // Payment.
  const int pagamento = pv("CODICE_PAG").isNull() ? 0 : pv("CODICE_PAG").toInt();
  head.SetValue(QStringLiteral("CODICE_PAG"), pagamento);
  // Stays 0 unless the payment is found and its TP is 1; only then does it hold the number of
  // instalments, used for the collection charge below.
  double rate = 0;
  {
    const CondizioneSql q = PagamentoDocumentoCF(pagamento);
    db::Recordset p;
    p.OpenParams(q.sql, q.params, ditta_.catalogo(Db::Varie).info());
    if (p.RecordCount() > 0) {
      p.MoveFirst();
      head.SetValue(QStringLiteral("TIPO"), p.Value(QStringLiteral("TIPO")));
      if (testo(p.Value(QStringLiteral("TP"))).trimmed().toInt() == 1) rate = numero(p.Value(QStringLiteral("NUMERO_RATE")));
    }
  }
  // Charges, accounting and tax position.
  if (Impostato(pv("BOLLI")) && !Vero(pv("VIRT_CHECK"))) copy({"BOLLI"});
  if (Impostato(pv("VARIE"))) copy({"VARIE"});
  // The charge is counted once for each instalment: 2.50 with three instalments puts 7.50 on the
  // head, and a payment whose TP is not 1 puts 0.
  if (Impostato(pv("INCASSO"))) head.SetValue(QStringLiteral("INCASSO"), rate * numero(pv("INCASSO")));
  copy({"PCPART", "RITENUTA", "ESTERO", "GESTPART"});
  if (!Vuoto(pv("ANNOTAZ"))) copy({"ANNOTAZ"});
  // Both fields start from 0, so a party without an ISO code stays at 0 even when its own CEE is
  // set. With an ISO code its CEE is copied, and CODCAUSINT becomes 1 if the value now on the head
  // is true.
  head.SetValue(QStringLiteral("CEE"), 0);
  head.SetValue(QStringLiteral("CODCAUSINT"), 0);
  if (!Vuoto(pv("ISO"))) copy({"CEE"});
  if (Vero(head.Value(QStringLiteral("CEE")))) head.SetValue(QStringLiteral("CODCAUSINT"), 1);
  if (!Vuoto(pv("CODCAUSRIT"))) copy({"CODCAUSRIT"});
  copy({"CODICE_MRC", "GRUPPO_MRC"});
  if (c == QLatin1String("5") || c == QLatin1String("6") || c == QLatin1String("7") || c == QLatin1String("4000"))
    copy({"COSTOORA", "COSTOTRASF", "OREMINFATT"});
  // No second party; the second address is not taken (the user answers No to 202).
  AzzeraSlot(ditta_, head, QStringLiteral("1"), true);
  head.SetValue(QStringLiteral("SEDEAMM"), 0);
  if (!Vuoto(pv("NOMINATIVO1"))) {
    QString t, tc;
    int code = 1;
    // The office type is compared with the dictionary's wording, ignoring case. An empty
    // dictionary text has to count as no match, or a party with a blank TIPOSEDE would be marked
    // as having its administrative office there.
    const QString ufficio = TestoCodificato(ditta_, 100, t, tc, code).trimmed();
    head.SetValue(QStringLiteral("SEDEAMM"),
                  !ufficio.isEmpty() && testo(pv("TIPOSEDE")).trimmed().compare(ufficio, Qt::CaseInsensitive) == 0 ? 1 : 0);
  }
  CopiaVettore(ditta_, head, party, QStringLiteral("99"));
}

// ---- The quote and order window ----------------------------------------------------------

std::shared_ptr<db::Recordset> UtenteDemo::testaPO(const DocPO& d, std::shared_ptr<db::Connection> cn) const {
  // Uses the caller's connection when given one and otherwise acquires its own. Exactly one head
  // must match; it is returned as the current row, ready for SetValue and Update.
  auto h = std::make_shared<db::Recordset>();
  const CondizioneSql q = SchedaPO(d.kind, d.numeroDoc);
  h->OpenParams(q.sql, q.params, cn ? cn : connessione(Db::Moviment));
  if (h->RecordCount() != 1)
    throw MorvoError(E_FAIL, QStringLiteral("demo"), QStringLiteral("No document %1 of kind %2.").arg(d.numeroDoc).arg(d.kind));
  h->MoveFirst();
  return h;
}

// Creates the document under a key fixed beforehand: the sequence is set first, then the engine
// creates the head, and then the party and the typed fields are laid over it and saved in one
// Update.
DocPO UtenteDemo::creaPO(int kind, long numero, qlonglong parte, const QVariantMap& testa) {
  prossimoNumero(Db::Moviment, TestaPO(kind), QStringLiteral("NUMERO_DOC"), numero);
  auto cn = connessione(Db::Moviment);
  const DocumentoPO nuovo = CreaDocumentoPO(*cn, ditta_, kind, false);
  // The stories refer to documents by key, as a line does with its ordineCliente, so a head that
  // took another key would make later steps work on the wrong document.
  if (nuovo.numeroDoc != numero)
    throw MorvoError(E_FAIL, QStringLiteral("demo"), QStringLiteral("%1 %2 took the key %3.").arg(tagPO(kind)).arg(numero).arg(nuovo.numeroDoc));
  const DocPO d{kind, nuovo.numeroDoc};
  auto h = testaPO(d, cn);
  // The number box of the card, typed when the series would give another.
  if (nuovo.numero != numero) h->SetValue(QStringLiteral("NUMERO"), QString::number(numero));
  // Kinds 5 and 6 have a customer and the other kinds a supplier. A party of 0 leaves the head
  // without one.
  if (parte > 0) copiaParte(*h, QString::number(kind), kind == 5 || kind == 6, parte);
  // These values come after the party's, so they win where both set a field. A QVariantMap runs in
  // the order of its keys, so the fields are set alphabetically and not in the order the story
  // lists them.
  for (auto i = testa.constBegin(); i != testa.constEnd(); ++i) h->SetValue(i.key(), i.value());
  h->Update();
  annota(QStringLiteral("%1 %2 of %3").arg(tagPO(kind)).arg(numero).arg(ditta_.DataLav));
  return d;
}

// Changes the visible NUMERO and leaves the key NUMERO_DOC alone, so the same DocPO still finds
// the document.
void UtenteDemo::numeroPO(const DocPO& d, long numero) {
  auto h = testaPO(d, {});
  h->SetValue(QStringLiteral("NUMERO"), QString::number(numero));
  h->Update();
}

void UtenteDemo::pagamento(db::Recordset& testa, int kind, int codice) const {
  const auto rate = [&](const QVariant& c) {
    return valore(Db::Varie, QStringLiteral("SELECT NUMERO_RATE FROM tbPagam WHERE CODICE_PAG = $1"), {c});
  };
  // The instalment count of the payment still on the head has to be read before ApplicaPagamento
  // runs, because it receives the old count together with the new payment's record.
  const QVariant prima = rate(testa.Value(QStringLiteral("CODICE_PAG")));
  const CondizioneSql q = PagamentoDocumentoCF(codice);
  db::Recordset p;
  p.OpenParams(q.sql, q.params, ditta_.catalogo(Db::Varie).info());
  if (p.RecordCount() == 0) throw MorvoError(E_FAIL, QStringLiteral("demo"), QStringLiteral("No payment %1.").arg(codice));
  p.MoveFirst();
  ApplicaPagamento(kind, testa, prima, p, ditta_);
  testa.Update();
}

// The head lives in a temporary shared pointer that lasts until the whole call has ended, which is
// long enough for pagamento to change and save it.
void UtenteDemo::pagamentoPO(const DocPO& d, int codice) { pagamento(*testaPO(d, {}), d.kind, codice); }

void UtenteDemo::pagamentoMov(const DocMov& d, int codice) { pagamento(*testaMov(d, {}), d.kind, codice); }

// Supplies what differs for quotes and orders, namely the code, the query of the rows and their
// catalogue, and leaves the posting to lineaSu, which warehouse documents and job orders share.
void UtenteDemo::lineaPO(const DocPO& d, const Linea& l) {
  auto cn = connessione(Db::Moviment);
  auto h = testaPO(d, cn);
  const CondizioneSql righe = RigheDocumentoPO(d.kind, d.numeroDoc);
  lineaSu(QString::number(d.kind), *h, righe.sql, righe.params, ditta_.nomeCatalogo(Db::Moviment), tagPO(d.kind), l,
          QStringLiteral("%1 %2").arg(tagPO(d.kind)).arg(d.numeroDoc));
}

void UtenteDemo::lineaSu(const QString& codice, db::Recordset& testa, const QString& sqlRighe, const QVariantList& paramRighe,
                         const QString& catalogoRighe, const QString& chiamante, const Linea& l, const QString& documento) {
  // The line passes through the same stages as in the line entry: find the article, propose a
  // price, lay the typed figures over it, compute the amounts, and post the row with its stock.
  // This text names the step in the log and in any refusal.
  const QString passo = QStringLiteral("%1, line %2 x %3").arg(documento, l.codice).arg(l.quantita);
  const QString tipo = testo(testa.Value(QStringLiteral("TIPO_CAUS"))).trimmed().toUpper();
  // CLFR_CAUS is not on every head that comes here, so it is asked for before it is read. A
  // missing field counts as empty text.
  const QString clfr = testa.HasField(QStringLiteral("CLFR_CAUS")) ? testo(testa.Value(QStringLiteral("CLFR_CAUS"))).trimmed().toUpper() : QString();
  // Decides whether the price is proposed by PrezCar as a purchase or by PrezScar as a sale. Cause
  // type "C" is a purchase, "X" is one only when its party side is "F", and codes 7 and 4000 are
  // purchases whatever the cause.
  const bool acquisto = tipo == QLatin1String("C") || (tipo == QLatin1String("X") && clfr == QLatin1String("F")) ||
                        codice == QLatin1String("7") || codice == QLatin1String("4000");
  QString magazzino;
  // The warehouse text is the head's DEPOSITO plus one, so 1 becomes "2". A head with no such
  // field, or with null or 0 in it, leaves the text empty.
  if (testa.HasField(QStringLiteral("DEPOSITO"))) {
    const QVariant dep = testa.Value(QStringLiteral("DEPOSITO"));
    if (!dep.isNull() && dep.toInt() > 0) magazzino = QString::number(dep.toInt() + 1);
  }
  // True means that percentages are discounts, false that they are a markup on the cost. The job
  // orders set RICARSCON to 0 to force markup.
  const bool ricarScon = numero(testa.Value(QStringLiteral("RICARSCON"))) != 0;

  // The article chosen in the line entry's list, by its code.
  auto cnA = connessione(Db::Articoli);
  auto art = std::make_shared<db::Recordset>();
  const CondizioneSql lista = ElencoCodiceSeekA(ditta_, magazzino, l.codice);
  art->OpenParams(lista.sql, lista.params, cnA);
  bool trovato = false;
  // The loop must stop on the chosen row, because art is read as the current record from here on,
  // for the price, the VAT and the posting. Codes are compared without outer blanks and regardless
  // of case.
  for (art->MoveFirst(); !art->Eof(); art->MoveNext())
    if (testo(art->Value(QStringLiteral("CODICE"))).trimmed().compare(l.codice, Qt::CaseInsensitive) == 0) {
      trovato = true;
      break;
    }
  if (!trovato) throw MorvoError(E_FAIL, QStringLiteral("demo"), passo + QStringLiteral(": no such article in the line entry's list"));
  if (Vero(art->Value(QStringLiteral("ASSIEME")))) rifiuto(passo, {DizionMsg(239, ditta_)}, {});

  // The proposal of its price.
  IngressoPrezzo ip;
  ip.codice = codice;
  ip.unitaInUso = QStringLiteral("1");
  ip.magazzino = magazzino;
  ip.ricarScon = ricarScon;
  ip.TIPO_CAUS = tipo;
  ip.CLFR_CAUS = clfr;
  // Heads of different windows have different columns, so a field that this head lacks goes to the
  // price proposal as null instead of being read.
  const auto hv = [&](const char* f) { return testa.HasField(QLatin1String(f)) ? testa.Value(QLatin1String(f)) : QVariant(); };
  ip.testata.CODICE_CF = hv("CODICE_CF");
  ip.testata.CODICE_CFF = hv("CODICE_CFF");
  ip.testata.CODICE_MRC = hv("CODICE_MRC");
  ip.testata.DATA = hv("DATA");
  ip.testata.PREZZ_LIST = hv("PREZZ_LIST");
  ip.ditta = ditta_;
  // A line tied to a customer's order also carries that order's customer. Without an order the
  // value stays null and is posted as 0.
  if (l.ordineCliente > 0) ip.clienteOrdine = valore(Db::Moviment, QStringLiteral("SELECT CODICE_CF FROM tbMovOC WHERE NUMERO_DOC = $1"), {l.ordineCliente});
  CampiRiga campi;
  campi.quantita = l.quantita;
  // Several layers or supplier conditions to choose from: the user takes the first, and
  // its window writes it into the dialog as it does on a confirmed choice.
  const SceltaRighe strato = [&](std::shared_ptr<db::Recordset> r, CampiRiga& c) {
    // With markup, the layer's purchase price becomes both price and cost, the base on which the
    // percentage works. With discounts the price already proposed is kept, and only the rate and
    // the supplier come from the layer.
    r->MoveFirst();
    if (!ricarScon) {
      c.prezzo = Denaro::DaCampo(r->Fields(QStringLiteral("PREZZ_ACQU")));
      c.costo = c.prezzo;
    }
    c.cambio = r->Value(QStringLiteral("VALUTA"));
    c.fornitore = r->Value(QStringLiteral("CODICE_CF")).isNull() ? QString() : QString::number(r->Value(QStringLiteral("CODICE_CF")).toLongLong());
    return true;
  };
  const SceltaRighe condizione = [&](std::shared_ptr<db::Recordset> r, CampiRiga& c) {
    r->MoveFirst();
    PrezzoSconti ps;
    Errore ge;
    if (GestScont(ps, *r, 1, ge) != 0) rifiuto(passo + QStringLiteral(" (supplier condition)"), {}, ge);
    c.prezzo = ps.prezzo;
    c.sconto = ps.sconto;
    c.sconto2 = ps.sconto2;
    c.sconto3 = ps.sconto3;
    // The "(1°)" at the front is more than a label: the posting below reads the number of the
    // supplier condition back from it.
    c.nomeListino = QStringLiteral("(1°) ") + DizionMsg(1114, ditta_);
    c.fornitore = r->Value(QStringLiteral("CODICE_CF")).isNull() ? QString() : QString::number(r->Value(QStringLiteral("CODICE_CF")).toLongLong());
    c.codiceParte = testo(r->Value(QStringLiteral("CODICE1"))).trimmed();
    // The two notes are joined by a plus sign: "A" and "B" give "A+B", and a second note alone
    // gives "+B".
    QString note = testo(r->Value(QStringLiteral("NOTE1"))).trimmed();
    if (const QString n2 = testo(r->Value(QStringLiteral("NOTE2"))).trimmed(); !n2.isEmpty()) note += QLatin1Char('+') + n2;
    c.noteFornitore = note;
    return true;
  };
  Errore e;
  if (acquisto) {
    const QString parte = numero(hv("CODICE_CF")) > 0 ? QString::number(qlonglong(numero(hv("CODICE_CF")))) : QString();
    PrezCar(*cnA, ip, parte, *art, campi, condizione, e);
  } else {
    PrezScar(*cnA, ip, *art, campi, strato, e);
  }
  if (e.presente()) rifiuto(passo + QStringLiteral(" (price proposal)"), {}, e);
  // Typed figures replace the proposal only when they are present, and a typed 0 counts as
  // present. A line that leaves price and discount unset, as the sold articles of the job orders
  // do, keeps what was proposed.
  if (l.prezzo) campi.prezzo = Denaro::Di(*l.prezzo);
  if (l.sconto) campi.sconto = *l.sconto;
  // A missing or zero rate counts as 1.
  const double cambio = campi.cambio.isNull() || numero(campi.cambio) == 0 ? 1 : numero(campi.cambio);

  // The line's amounts as the dialog computes them before OK.
  VociRiga v;
  v.quantita = l.quantita;
  v.prezzo = campi.prezzo;
  v.cambio = cambio;
  v.sconto1 = campi.sconto;
  // The second and third discounts apply only in discount mode and when the company allows them.
  // Otherwise they stay unset rather than 0, and the posted row takes them over in that state.
  if (ricarScon && !ditta_.CnfNoSconti) {
    v.sconto2 = campi.sconto2;
    v.sconto3 = campi.sconto3;
  }
  if (!campi.fattore.isNull()) v.fattore = numero(campi.fattore);
  v.ricarScon = ricarScon;
  v.codiceIva1 = art->Value(QStringLiteral("CODICE_IV1"));
  v.percIva1 = art->Value(QStringLiteral("PERC_IV1"));
  const TotaliRiga t = CalcTot(v, RegoleRiga::Di(ditta_));

  IngressoMg in;
  RigaDaPostare& r = in.riga;
  r.codiceChiamante = codice;
  r.articolo = art->Value(QStringLiteral("NUMERO")).toLongLong();
  r.magazzino = magazzino;
  r.quantita = l.quantita;
  r.prezzoListino = campi.prezzo;
  r.sconto = campi.sconto;
  r.sconto2 = v.sconto2;
  r.sconto3 = v.sconto3;
  if (v.fattore) r.fattore = v.fattore;
  r.cambio = cambio;
  // The configured number of decimals is held between 0 and what Denaro can carry before the net
  // price is rounded.
  r.netto = t.unitario.arrotondato(std::clamp(ditta_.CnfNumDecD, 0, Denaro::kDecimali));
  r.ricarScon = ricarScon;
  {
    QString cifre;
    // Only the digits at the start of the supplier text make its key: "12*" gives 12, and the
    // asterisk sets prezzoAlFornitore just below. Text that does not start with a digit gives 0.
    for (const QChar ch : campi.fornitore.trimmed()) {
      if (!ch.isDigit()) break;
      cifre.append(ch);
    }
    r.fornitore = cifre.toLongLong();
  }
  r.prezzoAlFornitore = campi.fornitore.trimmed().endsWith(QLatin1Char('*'));
  // The condition number is read from the price list's label: "(1°) ..." gives 1, and any other
  // label with a digit as its second character gives that digit, so "(2°) ..." gives 2.
  if (campi.nomeListino.startsWith(QLatin1String("(1°)")))
    r.condizioneFornitore = 1;
  else if (campi.nomeListino.size() > 1 && campi.nomeListino.at(1).isDigit())
    r.condizioneFornitore = campi.nomeListino.at(1).digitValue();
  // The party's own prices are marked as list 99. Otherwise the digits among the label's second
  // and third characters count: "(3) ..." gives 3, "(12) ..." gives 12, and a label without digits
  // there gives 0.
  r.listino = campi.prezziParte ? 99 : campi.nomeListino.mid(1, 2).remove(QRegularExpression(QStringLiteral("[^0-9]"))).toInt();
  r.categoria = qlonglong(numero(campi.categoria));
  r.costo = campi.costo;
  r.dataConsegna = l.consegna;
  r.ordineCliente = l.ordineCliente;
  r.clienteOrdine = qlonglong(numero(ip.clienteOrdine));
  r.codice1 = campi.codiceParte;
  r.noteFornitore = campi.noteFornitore;
  in.chiamante = chiamante;

  // OK: the line posted with its stock, each question answered as the user does.
  RigheChiamante righe;
  righe.sql = sqlRighe;
  righe.params = paramRighe;
  righe.catalogo = catalogoRighe;
  righe.haSqz = true;
  {
    db::Recordset proprie;
    // The connection details start as those of the movements, and the catalogue is then replaced
    // by the rows' own, because a job order keeps its rows in another one.
    db::ConnectionInfo i = ditta_.catalogo(Db::Moviment).info();
    i.catalog = catalogoRighe;
    proprie.OpenParams(sqlRighe, paramRighe, i);
    // The posting is told where the grid stands: outside any row when the document is still empty,
    // otherwise on its last row, whose SQZ is passed along.
    righe.fuori = proprie.RecordCount() == 0;
    if (!righe.fuori) {
      proprie.MoveLast();
      righe.sqz = proprie.Value(QStringLiteral("SQZ"));
    }
  }
  UltPVend prezzo;
  prezzo.cliente = hv("CODICE_CF");
  prezzo.listino = r.prezzoListino;
  prezzo.sconRicar = float(r.sconto);
  // The discounts move by one place here: the line's first is already in sconRicar, so its second
  // goes to sconto1 and its third to sconto2.
  prezzo.sconto1 = r.sconto2 ? QVariant(*r.sconto2) : QVariant();
  prezzo.sconto2 = r.sconto3 ? QVariant(*r.sconto3) : QVariant();
  prezzo.fatMlt1 = r.fattore ? QVariant(*r.fattore) : QVariant();
  prezzo.netto = r.netto;
  prezzo.ricarScon = ricarScon;
  prezzo.quantita = r.quantita;
  prezzo.tipoDoc = TipoDocUltPVend(ditta_, codice);
  prezzo.colonnaNumero = QStringLiteral("NUMERO");
  prezzo.codice1 = r.codice1;
  // Each pass posts the whole line again with the same input plus the answers collected so far. It
  // ends when the line is posted or when rifiuto throws, on a question that risponde does not
  // accept or on a plain failure.
  for (;;) {
    EsitoMg out;
    Errore errorePrezzo;
    bool prezzoFallito = false;
    const int esito = PostaRigaSeekA(ditta_.catalogo(Db::Articoli).info(), ditta_, righe, testa, in, out, prezzo, false, *art,
                                     prezzoFallito, errorePrezzo);
    if (esito == 0) {
      for (const QString& a : out.avvisi) annota(QStringLiteral("  %1: %2").arg(passo, a));
      break;
    }
    // A failed attempt may leave changes pending on the head. They are dropped here, so that the
    // next pass starts from the stored values and does not add its own on top of them.
    if (testa.EditMode() != db::adEditNone) testa.CancelUpdate();
    if (out.domanda != 0 && risponde(out.domanda)) {
      in.risposte.registra(out.domanda, true);
      continue;
    }
    QStringList avvisi = out.avvisi;
    if (out.domanda != 0) avvisi.prepend(QStringLiteral("question %1").arg(out.domanda));
    rifiuto(passo, avvisi, out.errore.presente() ? out.errore : errorePrezzo);
  }
  // The head's weights the line changed, saved with the card.
  if (testa.EditMode() != db::adEditNone) testa.Update();
}

void UtenteDemo::testoPO(const DocPO& d, const QString& t) {
  auto cn = connessione(Db::Moviment);
  auto h = testaPO(d, cn);
  const ColonneRighe& c = ColonneRighe::Ordini();
  QVariant cella;
  // The text is checked before a row is added, so a refused text leaves no empty row in the
  // document.
  if (const int m = CellaRigaNuova(c, c.descrizione, t, false, cella); m != 0) rifiuto(QStringLiteral("a text row"), {DizionMsg(m, ditta_)}, {});
  const CondizioneSql q = RigheDocumentoPO(d.kind, d.numeroDoc);
  db::Recordset rows;
  rows.OpenParams(q.sql, q.params, cn);
  Errore e;
  if (NuovaRigaGriglia(ditta_, d.kind, *h, rows, e) != 0) rifiuto(QStringLiteral("a text row"), {}, e);
  if (!cella.isNull()) rows.SetValue(c.campo(c.descrizione), cella);
  rows.Update();
}

void UtenteDemo::daEvaderePO(const DocPO& d, const QString& codice, double quantita) {
  // Types the quantity to deliver on an open row, as the user does in the grid before fulfilling
  // an order.
  auto cn = connessione(Db::Moviment);
  auto h = testaPO(d, cn);
  const ColonneRighe& c = ColonneRighe::Ordini();
  const CondizioneSql q = RigheDocumentoPO(d.kind, d.numeroDoc);
  db::Recordset rows;
  rows.OpenParams(q.sql, q.params, cn);
  bool trovata = false;
  // Takes the first row with this code whose RUN is 0, so rows already fulfilled are passed over
  // when an article appears more than once.
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
    if (testo(rows.Value(QStringLiteral("CODICE"))).trimmed() == codice && numero(rows.Value(QStringLiteral("RUN"))) == 0) {
      trovata = true;
      break;
    }
  const QString passo = QStringLiteral("%1 %2, to deliver %3 x %4").arg(tagPO(d.kind)).arg(d.numeroDoc).arg(codice).arg(quantita);
  if (!trovata) throw MorvoError(E_FAIL, QStringLiteral("demo"), passo + QStringLiteral(": no open row of that article"));
  IngressoCella in;
  in.colonna = c.consegna;
  in.testo = QString::number(quantita);
  in.codice = d.kind;
  in.ricarScon = numero(h->Value(QStringLiteral("RICARSCON"))) != 0;
  // Every question of the cell is answered Yes here, without the filter of risponde that the line
  // entry and the fulfilment use.
  for (;;) {
    EsitoCella out;
    const int esito = PrimaDiAggiornareCella(ditta_, c, *h, rows, in, out);
    if (esito != 0 && out.domanda != 0) {
      in.risposte.registra(out.domanda, true);
      continue;
    }
    if (esito != 0) rifiuto(passo, {}, out.errore);
    // A result of 0 is not yet consent: the engine may still have cancelled the entry or refused
    // it with a message, and the value is written only when it did neither.
    if (out.annulla || out.rifiutato()) rifiuto(passo, {out.rifiutato() ? DizionMsg(out.rifiuto, ditta_) : QStringLiteral("cancelled")}, {});
    rows.SetValue(c.campo(c.consegna), out.valore);
    break;
  }
  rows.Update();
}

void UtenteDemo::calcolaPO(const DocPO& d) {
  // The head is read anew, so the totals work from what the earlier steps saved. Call this after
  // the last line and the last change to the rows.
  auto cn = connessione(Db::Moviment);
  auto h = testaPO(d, cn);
  Denaro acquisto, imponibile, iva;
  Errore e;
  if (CalcolaDocPO(*cn, ditta_, d.kind, *h, acquisto, imponibile, iva, e) != 0)
    rifiuto(QStringLiteral("Calcola of %1 %2").arg(tagPO(d.kind)).arg(d.numeroDoc), {}, e);
}

qlonglong UtenteDemo::evadiPO(const DocPO& d, const Evasione& ev) {
  // Returns the key of the document that the fulfilment made, so the story can go on working on
  // it. The visible number goes only to the log.
  RichiestaEvasDoc r;
  r.sorgente = d.kind;
  r.numeroDoc = d.numeroDoc;
  r.chiamante = tagPO(d.kind);
  r.opzione = ev.opzione;
  r.libro = ev.libro;
  // Without a date of its own the fulfilment is dated on the working day, and the registration
  // date follows the document's.
  r.data = ev.data.isEmpty() ? ditta_.DataLav : ev.data;
  r.dataReg = r.data;
  r.rifDoc = ev.rifDoc;
  r.causa = ev.causa;
  r.rifOrdine = ev.rifOrdine;
  // The posting function is handed over only when CnfPNota is set; otherwise the request keeps its
  // default.
  if (ditta_.CnfPNota) r.posta = PostaEvasione;
  auto cn = connessione(Db::Articoli);
  const QString passo = QStringLiteral("Evasione of %1 %2 (option %3)").arg(tagPO(d.kind)).arg(d.numeroDoc).arg(ev.opzione);
  for (;;) {
    EsitoEvasDoc out;
    if (EvasDoc(*cn, ditta_, r, out) == 0) {
      for (const QString& a : out.avvisi) annota(QStringLiteral("  %1: %2").arg(passo, a));
      annota(QStringLiteral("  %1 -> %2").arg(passo).arg(out.numero));
      return out.numeroDoc;
    }
    if (out.domanda != 0 && risponde(out.domanda)) {
      r.risposte.registra(out.domanda, true);
      continue;
    }
    QStringList avvisi = out.avvisi;
    if (out.domanda != 0) avvisi.prepend(QStringLiteral("question %1 %2").arg(out.domanda).arg(out.testoDomanda));
    if (out.rifiuto) avvisi.prepend(QStringLiteral("message %1").arg(out.rifiuto));
    rifiuto(passo, avvisi, out.errore);
  }
}

// ---- The job-order window ----------------------------------------------------------------

namespace {
// The tables follow the year stored in the handle and not the working day, so a job order made in
// "25" is still found after giorno has moved on to 2026.
commesse::Tabelle tabelle(const DocComm& d) { return commesse::TabelleDi(d.preventivo, d.anno); }
QString codiceComm(const DocComm& d) { return d.preventivo ? QStringLiteral("3001") : QStringLiteral("3000"); }
QString nomeComm(const DocComm& d) { return (d.preventivo ? QStringLiteral("Preventivo produzione %1/%2") : QStringLiteral("Commessa %1/%2")).arg(d.numeroDoc).arg(d.anno); }
// A number typed as the user writes it.
QString digitato(double v) { return QString::number(v, 'g', 15).replace(QLatin1Char('.'), DecimalSeparator()); }
// A coded text of the dictionary (category and code), in the user's language.
QString testoCodificato(const ContestoDitta& ditta, int categoria, int codice) {
  QString t, tc;
  int c = codice;
  return TestoCodificato(ditta, categoria, t, tc, c).trimmed();
}
}  // namespace

std::shared_ptr<db::Recordset> UtenteDemo::testaComm(const DocComm& d, std::shared_ptr<db::Connection> cn) const {
  auto h = std::make_shared<db::Recordset>();
  const CondizioneSql q = commesse::Record(tabelle(d).testa, d.numeroDoc);
  h->OpenParams(q.sql, q.params, cn ? cn : connessione(Db::Commesse));
  if (h->RecordCount() != 1) throw MorvoError(E_FAIL, QStringLiteral("demo"), QStringLiteral("No %1.").arg(nomeComm(d)));
  h->MoveFirst();
  return h;
}

DocComm UtenteDemo::creaCommessa(bool preventivo, long numero, qlonglong cliente, const QVariantMap& testa) {
  // The year comes from the working day, so giorno must be called first. It is kept in the handle
  // and selects the document's tables in each later step.
  const QString anno = ditta_.AnnoSfx;
  commesse::NuovaCommessa in;
  in.t = commesse::TabelleDi(preventivo, anno);
  // Entry 0 of category 12 is the wording for an open document. evasoComm replaces it with entry 1
  // when the job order is done.
  in.testoAperto = testoCodificato(ditta_, 12, 0);
  in.cliente = long(cliente);
  prossimoNumero(Db::Commesse, in.t.testa, QStringLiteral("NUMERO_DOC"), numero);
  auto cn = connessione(Db::Commesse);
  const long chiave = commesse::CreaCommessa(*cn, ditta_, in);
  const DocComm d{preventivo, anno, chiave};
  if (chiave != numero) throw MorvoError(E_FAIL, QStringLiteral("demo"), QStringLiteral("%1 took the key %2, not %3.").arg(nomeComm(d)).arg(chiave).arg(numero));
  auto h = testaComm(d, cn);
  // The number box, typed when the newest document's would give another.
  if (h->Value(QStringLiteral("NUMERO")).toLongLong() != numero) h->SetValue(QStringLiteral("NUMERO"), qlonglong(numero));
  // The story's fields are set after the engine's defaults and win over them; this is how
  // RICARSCON 0 puts a job order in markup mode whatever its customer uses.
  for (auto i = testa.constBegin(); i != testa.constEnd(); ++i) h->SetValue(i.key(), i.value());
  if (h->EditMode() != db::adEditNone) h->Update();
  annota(QStringLiteral("%1 of %2").arg(nomeComm(d), ditta_.DataLav));
  return d;
}

qlonglong UtenteDemo::articoloComm(const DocComm& d, const Linea& l) {
  auto cn = connessione(Db::Commesse);
  auto h = testaComm(d, cn);
  const QString righe = tabelle(d).righe;
  const QString sql = QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(db::SafeName(righe));
  // lineaSu does not return the new row's key, so it is found by comparison: the highest SQZ of
  // the table is noted before, and the lowest one above it in this document is the line's first
  // row. With 40 before and rows 41 and 42 added, the result is 41. This holds while SQZ grows and
  // nobody else adds rows to the document.
  const qlonglong prima = valore(Db::Commesse, QStringLiteral("SELECT COALESCE(max(SQZ), 0) FROM %1").arg(db::SafeName(righe))).toLongLong();
  lineaSu(codiceComm(d), *h, sql, {qlonglong(d.numeroDoc)}, ditta_.nomeCatalogo(Db::Commesse),
          d.preventivo ? QStringLiteral("Gestione Preventivi") : QStringLiteral("Gestione Commesse"), l, nomeComm(d));
  return valore(Db::Commesse, QStringLiteral("SELECT min(SQZ) FROM %1 WHERE NUMERO_DOC = $1 AND SQZ > $2").arg(db::SafeName(righe)),
                {qlonglong(d.numeroDoc), prima})
      .toLongLong();
}

qlonglong UtenteDemo::lavorazioneComm(const DocComm& d, const Lavorazione& l) {
  auto cn = connessione(Db::Commesse);
  commesse::IngressoLavorazioni in;
  in.t = tabelle(d);
  in.numeroDoc = d.numeroDoc;
  // the card's VAT and price mode, as the window gives them to the sheet
  in.testa = commesse::TestaRigheDi(*testaComm(d, cn));
  // Gives the last day of the month of a date: 10 February 2026 becomes 28 February 2026.
  in.fineMese = [](const QDate& x) { return QDate(x.year(), x.month(), x.daysInMonth()); };
  commesse::SchedaLavoro s;
  // The working day is cut up by position, day, month and two-digit year, with 2000 added:
  // "120126" is 12 January 2026.
  s.data = QDate(2000 + ditta_.DataLav.right(2).toInt(), ditta_.DataLav.mid(2, 2).toInt(), ditta_.DataLav.left(2).toInt());
  s.centro = l.centro;
  const db::Result c = connessione(Db::Articoli)->execute(QStringLiteral("SELECT DESCRIZION, UNITA_MIS1 FROM tbCC WHERE CODICE = $1"), {qlonglong(l.centro)});
  if (c.rows() == 0) throw MorvoError(E_FAIL, QStringLiteral("demo"), QStringLiteral("No work centre %1.").arg(l.centro));
  s.descrizione = l.descrizione.isEmpty() ? c.text(0, 0).trimmed() : l.descrizione;
  s.costo = Denaro::Di(l.costo);  // the demo's typed figure, by its digits
  s.quantita = l.ore;
  // The work centre's own unit comes first, and the one given with the working serves only when
  // the centre has none. The description goes the other way: the story's text wins over the
  // centre's.
  s.unita = c.isNull(0, 1) || c.text(0, 1).trimmed().isEmpty() ? l.unita : c.text(0, 1).trimmed();
  if (!l.articolo.isEmpty()) {
    s.articolo = long(articolo(l.articolo));
    s.codiceArticolo = l.articolo;
  }
  if (l.operatore > 0) {
    const db::Result o = connessione(Db::Articoli)->execute(QStringLiteral("SELECT NOMINATIVO FROM tbOperat WHERE CODICE = $1"), {qlonglong(l.operatore)});
    s.operatori.append({l.operatore, o.rows() ? o.text(0, 0).trimmed() : QString(), std::nullopt});
  }
  commesse::EsitoLavorazioni out;
  // A call that reports success without any row is treated as a refusal too, because the caller
  // needs a row key to work on.
  if (commesse::InsLavCentro(*cn, ditta_, in, s, out) != 0 || out.righe.isEmpty())
    rifiuto(QStringLiteral("%1, working row %2").arg(nomeComm(d), s.descrizione), {out.rifiuto ? DizionMsg(out.rifiuto, ditta_) : QString()}, out.errore);
  return out.righe.first();
}

qlonglong UtenteDemo::voceComm(const DocComm& d, const QString& descrizione, double quantita, double prezzo) {
  // The row is saved empty first and then filled cell by cell through cellaComm, so that each
  // value passes through the grid's own checks and calculations. The cells can only be typed once
  // the row is stored, because cellaComm opens it by its SQZ.
  auto cn = connessione(Db::Commesse);
  auto h = testaComm(d, cn);
  db::Recordset rows;
  const commesse::Tabelle t = tabelle(d);
  rows.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(db::SafeName(t.righe)), {qlonglong(d.numeroDoc)}, cn);
  // The grid's new line: a "V" row with the document's defaults.
  rows.AddNew();
  Errore e;
  if (commesse::NuovaRigaDigitata(ditta_, codiceComm(d).toInt(), *h, rows, e) != 0) {
    rows.CancelUpdate();
    rifiuto(QStringLiteral("%1, a new row").arg(nomeComm(d)), {}, e);
  }
  rows.Update();
  // The new row's key is read back as the highest SQZ of the document, which is right as long as
  // no other row is added in between.
  const qlonglong sqz = valore(Db::Commesse, QStringLiteral("SELECT max(SQZ) FROM %1 WHERE NUMERO_DOC = $1").arg(db::SafeName(t.righe)),
                               {qlonglong(d.numeroDoc)})
                            .toLongLong();
  cellaComm(d, sqz, commesse::cDescrizione, descrizione);
  cellaComm(d, sqz, commesse::cQtaOrdinata, quantita);
  cellaComm(d, sqz, commesse::cAcquisto, prezzo);
  return sqz;
}

// Numbers take the same path as typed text, so they go through the grid's parsing as well.
void UtenteDemo::cellaComm(const DocComm& d, qlonglong sqz, int colonna, double v) { cellaComm(d, sqz, colonna, digitato(v)); }

void UtenteDemo::cellaComm(const DocComm& d, qlonglong sqz, int colonna, const QString& t) {
  // Types one cell of a stored row. The row's values are taken out, DigitaRiga works the new text
  // into a copy of them, and the result is written back together with whatever else the entry
  // changed.
  auto cn = connessione(Db::Commesse);
  auto h = testaComm(d, cn);
  db::Recordset rs;
  rs.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE SQZ = $1").arg(db::SafeName(tabelle(d).righe)), {sqz}, cn);
  if (rs.RecordCount() != 1) throw MorvoError(E_FAIL, QStringLiteral("demo"), QStringLiteral("%1 has no row %2.").arg(nomeComm(d)).arg(sqz));
  rs.MoveFirst();
  const commesse::TestaRighe th = commesse::TestaRigheDi(*h);
  const commesse::ValoriRiga prima = commesse::ValoriDi(rs);
  commesse::ValoriRiga dopo = prima;
  commesse::Digitazione in{colonna, t, {}};
  commesse::EsitoDigitazione out;
  for (;;) {
    // Each pass starts again from the stored values: dopo may already be partly changed when a
    // question comes up, and a second pass over it would calculate from the wrong figures.
    dopo = prima;
    commesse::DigitaRiga(ditta_, th, dopo, in, out);
    if (out.domanda == 0) break;
    in.risposte.registra(out.domanda, true);  // the user goes on (Yes)
  }
  // A mere warning stops the demo here as well, while the line entry writes its warnings to the
  // log and goes on.
  if (out.annullata || out.rifiutato() || !out.avvisi.isEmpty())
    rifiuto(QStringLiteral("%1, row %2, cell %3 '%4'").arg(nomeComm(d)).arg(sqz).arg(colonna).arg(t),
            {out.rifiutato() ? DizionMsg(out.rifiuto, ditta_) : !out.avvisi.isEmpty() ? out.avvisi.first() : QStringLiteral("cancelled")}, {});
  commesse::ScriviValori(rs, prima, dopo);
  if (rs.EditMode() != db::adEditNone) rs.Update();
  // For the columns that affect it, the margin is worked out from the row as just saved, so it
  // comes after the first Update and needs a second one.
  if (commesse::MargineDopo(ditta_, colonna)) {
    rs.SetValue(QStringLiteral("PREZZ_SCRC"), commesse::Margine(ditta_, commesse::ValoriDi(rs)));
    rs.Update();
  }
}

void UtenteDemo::dettaglioComm(const DocComm& d, qlonglong sqz, const QVariantMap& campi) {
  // Writes the fields straight to the row, without the calculations that follow a typed cell. It
  // suits details such as the unit or the recorded hours; a price or a quantity typed by the user
  // belongs in cellaComm. Run calcolaComm afterwards, as the stories do.
  db::Recordset rs;
  rs.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE SQZ = $1").arg(db::SafeName(tabelle(d).righe)), {sqz}, connessione(Db::Commesse));
  if (rs.RecordCount() != 1) throw MorvoError(E_FAIL, QStringLiteral("demo"), QStringLiteral("%1 has no row %2.").arg(nomeComm(d)).arg(sqz));
  rs.MoveFirst();
  for (auto i = campi.constBegin(); i != campi.constEnd(); ++i) rs.SetValue(i.key(), i.value());
  rs.Update();
}

void UtenteDemo::calcolaComm(const DocComm& d) {
  // Only the document's number is passed, so the totals are built from what is stored: the rows
  // must be saved before this call.
  Errore e;
  if (commesse::CalcTot(*connessione(Db::Commesse), ditta_, tabelle(d), d.numeroDoc, e) != 0)
    rifiuto(QStringLiteral("the totals of %1").arg(nomeComm(d)), {}, e);
}

void UtenteDemo::evasoComm(const DocComm& d) {
  auto cn = connessione(Db::Commesse);
  const commesse::Tabelle t = tabelle(d);
  // Each row ticked fulfilled in the grid, then the header's done box.
  const db::Result righe =
      cn->execute(QStringLiteral("SELECT SQZ FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(db::SafeName(t.righe)), {qlonglong(d.numeroDoc)});
  for (int i = 0; i < righe.rows(); ++i) commesse::CambiaFlagRiga(ditta_, *cn, t, righe.value(i, 0).toLongLong(), QStringLiteral("RUN"), true);
  // The header is closed after its rows and takes the dictionary's wording for a done document in
  // place of the open one.
  commesse::CambiaEvaso(*cn, t, d.numeroDoc, true, testoCodificato(ditta_, 12, 1), false);
}

qlonglong UtenteDemo::tempoComm(const QVariantMap& campi, const DocComm& d, long centro) {
  auto cn = connessione(Db::Produz);
  // Two years are in play: the time record goes into the tables of the working day's year, while
  // the job order is looked up in the year it was made. They differ when hours are recorded after
  // New Year.
  const QString anno = ditta_.DataLav.right(2);
  const qlonglong n = NuovoTempoComm(*cn, ditta_, anno, testoCodificato(ditta_, 12, 0));
  {
    // The card's boxes, saved as the card saves them.
    db::Recordset h;
    h.OpenParams(QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1").arg(TabelleTempiComm(ditta_, anno).testate), {n}, cn);
    for (auto i = campi.constBegin(); i != campi.constEnd(); ++i) h.SetValue(i.key(), i.value());
    h.Update();
  }
  // Only rows of this job order that suit the given centre are attached. Finding none is an error,
  // since the record would have no line to share its hours over.
  const QVector<RigaCommessa> righe = RigheEleggibili(*cn, ditta_, d.anno, d.numeroDoc, centro);
  if (righe.isEmpty()) throw MorvoError(E_FAIL, QStringLiteral("demo"), QStringLiteral("%1 has no line for centre %2.").arg(nomeComm(d)).arg(centro));
  AggiungiRigheTempi(*cn, ditta_, anno, n, d.anno, righe);
  annota(QStringLiteral("  time record %1 of %2").arg(n).arg(ditta_.DataLav));
  return n;
}

// ---- Production ---------------------------------------------------------------------------

void UtenteDemo::impegniProduzione(int modo, qlonglong lancioCarico, qlonglong ordine, const QString& prodotto, double quantita) {
  auto cn = connessione(Db::Articoli);
  // Reads the direct components of the product whose DATA2 is null or blank, leaving out those
  // with a date there. Each row's ASSIEME flag goes along to ElabPIP, and a null one counts as 0.
  const db::Result righe = cn->execute(QStringLiteral("SELECT NUMERO1, QUANTITA, COALESCE(ASSIEME, 0) FROM tbDistt WHERE NUMERO = $1 "
                                                      "AND (DATA2 IS NULL OR rtrim(DATA2) = '') ORDER BY SQZ"),
                                       {articolo(prodotto)});
  // The components are committed in one transaction, so a failure half-way does not leave a
  // product with only part of its commitments.
  db::Transaction tx(*cn);
  for (int i = 0; i < righe.rows(); ++i) {
    RigaImpegno r;
    r.numero1 = righe.value(i, 0).toLongLong();
    r.quantita = righe.value(i, 1).toDouble();
    r.assieme = righe.value(i, 2).toInt() != 0;
    // The quantity of the component in the bill and the number of products are passed separately,
    // not multiplied: for launch 2 the last argument is 60 for each component.
    ElabPIP(*cn, ditta_, modo, r, lancioCarico, ordine, quantita);
  }
  tx.commit();
  annota(QStringLiteral("  commitments of %1 %2 for %3 x %4").arg(modo == 5 ? QStringLiteral("launch") : QStringLiteral("load")).arg(lancioCarico).arg(quantita).arg(prodotto));
}

// ---- The warehouse-document window ------------------------------------------------------

std::shared_ptr<db::Recordset> UtenteDemo::testaMov(const DocMov& d, std::shared_ptr<db::Connection> cn) const {
  auto h = std::make_shared<db::Recordset>();
  const CondizioneSql q = SchedaMov(ditta_, d.kind, d.libro, d.numeroDoc);
  // The catalogue depends on the kind of document, so the connection cannot be fixed as it is for
  // quotes and orders.
  h->OpenParams(q.sql, q.params, cn ? cn : connessione(TipoMovDi(d.kind).catalogo));
  if (h->RecordCount() != 1)
    throw MorvoError(E_FAIL, QStringLiteral("demo"), QStringLiteral("No document %1 of kind %2.").arg(d.numeroDoc).arg(d.kind));
  h->MoveFirst();
  return h;
}

DocMov UtenteDemo::creaMov(int kind, const QString& libro, qlonglong parte, int causa, const QVariantMap& testa) {
  // Unlike creaPO, it asks for no number: the document takes the one the engine gives. The handle
  // keeps both the key, used to find the record again, and the visible number, used in messages.
  auto cn = connessione(TipoMovDi(kind).catalogo);
  const ContabilitaMov contab = ContabilitaFattureAccompagnatorie();
  // The accounting functions are passed only for kinds that post to the accounts; the others get a
  // null pointer.
  const DocumentoMov nuovo = CreaMov(*cn, ditta_, kind, libro, OpzioniCreaMov{}, PostaContabile(ditta_, kind) ? &contab : nullptr);
  if (nuovo.rifiuto) rifiuto(QStringLiteral("Crea of a document of kind %1").arg(kind), nuovo.avvisi, {});
  const DocMov d{kind, libro, nuovo.numeroDoc, nuovo.numero};
  auto h = testaMov(d, cn);
  if (parte > 0) copiaParte(*h, QString::number(kind), kind != 8, parte);
  // An explicit cause is copied after the party and so replaces the one the party brought. With 0
  // the party's stays. The story's own fields come last and win over both.
  if (causa > 0) {
    const CondizioneSql q = CausaleMagazzinoCF(causa);
    db::Recordset c;
    c.OpenParams(q.sql, q.params, ditta_.catalogo(Db::Varie).info());
    if (c.RecordCount() == 0) throw MorvoError(E_FAIL, QStringLiteral("demo"), QStringLiteral("No warehouse cause %1.").arg(causa));
    c.MoveFirst();
    RigaRs riga(*h);
    CopiaCausale(riga, c);
  }
  for (auto i = testa.constBegin(); i != testa.constEnd(); ++i) h->SetValue(i.key(), i.value());
  h->Update();
  for (const QString& a : nuovo.avvisi) annota(QStringLiteral("  %1").arg(a));
  annota(QStringLiteral("%1 %2 of %3").arg(TipoMovDi(kind).tag).arg(nuovo.numero).arg(ditta_.DataLav));
  return d;
}

void UtenteDemo::lineaMov(const DocMov& d, const Linea& l) {
  const Db catalogo = TipoMovDi(d.kind).catalogo;
  auto cn = connessione(catalogo);
  auto h = testaMov(d, cn);
  const CondizioneSql righe = RigheDocumentoMov(ditta_, d.kind, d.libro, d.numeroDoc);
  lineaSu(QString::number(d.kind), *h, righe.sql, righe.params, ditta_.nomeCatalogo(catalogo), TipoMovDi(d.kind).tag, l,
          QStringLiteral("%1 %2").arg(TipoMovDi(d.kind).tag).arg(d.numero));
}

void UtenteDemo::calcolaMov(const DocMov& d) {
  auto cn = connessione(TipoMovDi(d.kind).catalogo);
  auto h = testaMov(d, cn);
  const ContabilitaMov contab = ContabilitaFattureAccompagnatorie();
  OpzioniCalcolaMov o;
  // For kinds that post to the accounts, the calculation also receives the accounting functions
  // and the order to rebuild. contab must outlive the loop, because the options hold only its
  // address.
  if (PostaContabile(ditta_, d.kind)) {
    o.contab = &contab;
    o.ricostruisci = true;
  }
  const QString passo = QStringLiteral("Calcola of %1 %2").arg(TipoMovDi(d.kind).tag).arg(d.numero);
  for (;;) {
    EsitoCalcolaMov out;
    if (CalcolaDocMov(*cn, ditta_, d.kind, d.libro, *h, o, out) == 0) {
      for (const QString& a : out.avvisi) annota(QStringLiteral("  %1: %2").arg(passo, a));
      return;
    }
    // The head is read again after a failed attempt, so that the next pass does not start from
    // values left half changed. Answers are kept in two sets, one for the accounting's questions
    // and one for the others, and each is filled from its own source.
    h = testaMov(d, cn);
    if (out.domanda != 0) {
      // The schedule's and the posting's questions: the user goes on (Yes).
      (out.domandaContab ? o.risposteContab : o.risposte).registra(out.domanda, true);
      continue;
    }
    QStringList avvisi = out.avvisi;
    if (out.rifiuto) avvisi.prepend(QStringLiteral("message %1").arg(out.rifiuto));
    rifiuto(passo, avvisi, out.errore);
  }
}

void UtenteDemo::tracciaPO(const DocPO& d, const QString& codice, qlonglong ordine, double quantita, const QString& nota) {
  auto cn = connessione(Db::Moviment);
  // The trace hangs on a row and not on the document, so the first row of the article, in SQZ
  // order, is looked up. Each call adds a new trace, so one row can be split over several orders
  // by calling again.
  const QVariant sqz = valore(Db::Moviment, QStringLiteral("SELECT SQZ FROM %1 WHERE NUMERO_DOC = $1 AND CODICE = $2 ORDER BY SQZ LIMIT 1")
                                                .arg(RighePO(d.kind)),
                              {d.numeroDoc, codice});
  if (sqz.isNull()) throw MorvoError(E_FAIL, QStringLiteral("demo"), QStringLiteral("%1 %2 has no row of %3.").arg(tagPO(d.kind)).arg(d.numeroDoc).arg(codice));
  const CondizioneSql q = TracciabilitaRiga(TracciabilitaPO(d.kind), sqz.toLongLong());
  db::Recordset rows;
  rows.OpenParams(q.sql, q.params, cn);
  rows.AddNew();
  rows.SetValue(QStringLiteral("SQZ"), sqz);
  rows.SetValue(QStringLiteral("RIFORD"), ordine);
  rows.SetValue(QStringLiteral("QUANTITA"), quantita);
  rows.SetValue(QStringLiteral("NOTE"), nota);
  rows.Update();
}

void UtenteDemo::dettaglioRigaPO(const DocPO& d, const QString& codice, const QVariantMap& campi) {
  auto cn = connessione(Db::Moviment);
  const CondizioneSql q = RigheDocumentoPO(d.kind, d.numeroDoc);
  db::Recordset rows;
  rows.OpenParams(q.sql, q.params, cn);
  // The first row with this code takes the fields, whether or not it is already fulfilled, and
  // nothing is recalculated. If a field affects the amounts, calcolaPO has to follow.
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
    if (testo(rows.Value(QStringLiteral("CODICE"))).trimmed() == codice) {
      for (auto i = campi.constBegin(); i != campi.constEnd(); ++i) rows.SetValue(i.key(), i.value());
      rows.Update();
      return;
    }
  throw MorvoError(E_FAIL, QStringLiteral("demo"), QStringLiteral("%1 %2 has no row of %3.").arg(tagPO(d.kind)).arg(d.numeroDoc).arg(codice));
}

}  // namespace demo
