// GestPNota1: a document's registration brought in line with the document: found,
// locked, its VAT register rows, head, account lines and open items rebuilt, its
// Intrastat rows too for an EU document, and its balance checked.
//
// It reads everything in one round trip (the head taken with its record lock), works
// out the whole registration in memory and writes it in one more: the VAT rows
// replaced, the lines deleted, changed and added, the head, and the balance read
// back. The open items go through the payment schedule (CalcPg) in between.
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <optional>

#include "accounting/engine/MdStdXItr.h"
#include "accounting/engine/MdPNotaDoc.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdRicerca.h"
#include "documents/engine/MdCalcDoc.h"
#include "documents/engine/MdCalcPg.h"
#include "documents/engine/MdTotDoc.h"
#include "parties/engine/MdStdDocCF.h"
#include "parties/engine/RigaCF.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

using namespace morvo;
using namespace pnota;

namespace {

// A Null or blank column counts as a zero amount, so a column the document leaves empty needs no
// test in the steps.
Denaro importo(const QVariant& v) { return Vuoto(v) ? Denaro() : Denaro::DaValore(v); }
Fattore fattore(const QVariant& v) { return Vuoto(v) ? Fattore() : Fattore::DaValore(v); }

// The lines of the document as the rebuild reads them.
struct RigaDoc {
  Denaro importo;  // the rate times PREZZ_VEND
  // An excluded line enters neither a VAT group nor a counter-account group; gruppiIva passes over
  // it.
  bool esclusa = false;
  // Kept as a variant because Null and 0 differ: Null takes the company's default code CnfIvaCod,
  // while 0 is posted as code 0.
  QVariant aliqCod;
  double percIva = 0, percInd = 0;
  QString pcpart;
  Denaro conai;
  bool zero = false;  // PREZZ_VEND 0
};

// A counter-account group.
struct Gruppo {
  // May be empty while the amount is not: such a group gathers the lines that name no account, and
  // righeConto puts it on the collecting line.
  QString conto;
  // nonDed is the share of the lines' VAT that cannot be deducted; it is added to the account's
  // amount when its line is written.
  Denaro importo, nonDed;
  // The test for a free place in the table of groups. A group without an account but with an
  // amount is taken.
  bool vuoto() const { return conto.isEmpty() && importo.zero(); }
};

// The charges of a document, each at the document's rate.
struct Spesa {
  const char* campo;
  // The link's name on the sales side; linkLato turns it into the purchase one.
  const char* conto;
  Denaro importo;
  // True while the charge still waits for an account line; the group that takes it clears the
  // mark, so no charge is posted twice.
  bool aperta = false;
};

QString p3(const QString& c) { return c.left(3); }
// An empty account matches nothing, so a posting link left blank never selects the lines that have
// no account either.
bool su(const RigaPN& l, const QString& conto) { return !conto.isEmpty() && l.conto.compare(conto, Qt::CaseInsensitive) == 0; }

// One rebuild of a document's registration, step by step over one state: each step
// works out what the steps after it read. The steps run in the order of GestPNota1;
// the first two say whether there is anything to rebuild.
class Allineamento {
 public:
  // Holds references to the caller's objects and copies none of them, so an instance must not
  // outlive the call that builds it.
  Allineamento(db::Connection& cn, const ContestoDitta& ditta, db::Recordset& testa, db::Recordset& righe, OpzioniGestPNota1& o,
               EsitoPNota& out, Sezione& sect, PuntoPNota& punto)
      : cn(cn), ditta(ditta), testa(testa), righe(righe), o(o), out(out), sect(sect), punto(punto), nd(ditta.NumDec) {}

  // The document as the rebuild reads it: its cause, sides, charges and lines.
  bool prepara();
  // The registration found and locked, with the links, registers and accounts.
  bool leggi();
  // The VAT register rows and the counter-account groups.
  void gruppiIva();
  // The head's columns that change.
  void aggiornaTesta();
  // The account lines: the model lines kept or gone, the counter-account lines added.
  void righeConto();
  // The amounts of the model lines, and the VAT lines of the non-deductible VAT and of
  // an EU document.
  void importiRighe();
  // The party's open items, the advances and allowances, the packaging levy.
  void partite();
  // Everything written in one round trip, and the balance checked.
  void scrivi();
  // An EU document's Intrastat rows.
  void intrastat();

 private:
  Denaro tondo(const Denaro& d) const { return d.arrotondato(nd); }
  // A link that is missing or blank comes back as an empty string; callers test for that before
  // comparing accounts.
  QString link(const char* n) const { return v.value(QLatin1String(n)); }
  // "PV..." for sales, "PA..." for purchases.
  QString linkLato(const char* n) const {
    // Expects a name beginning with "PV": for a purchase "PVBOLL" becomes "PABOLL", for any other
    // document it is looked up as it is.
    QString name = QLatin1String(n);
    if (acquisto) name.replace(0, 2, QStringLiteral("PA"));
    return v.value(name);
  }
  // Knows just the accounts leggi asked the chart for: the posting links and the counter-accounts
  // of the document and its lines. An account from elsewhere is reported as missing even if the
  // chart has it.
  bool nelPiano(const QString& c) const { return !c.isEmpty() && contiPiano.contains(c.toUpper()); }
  // An account not found does not stop the posting: the descriptions are blanked and warning 102
  // names the account.
  void descrivi(RigaPN& l) {
    if (nelPiano(l.conto)) {
      l.descr1 = contiPiano.value(l.conto.toUpper()).first;
      l.descr2 = contiPiano.value(l.conto.toUpper()).second;
    } else {
      l.descr1.clear();
      l.descr2.clear();
      out.avvisa(102, DizionMsg(102, ditta) + QStringLiteral(" '") + l.conto + QStringLiteral("'!"));
    }
  }
  // Writes the value twice on purpose: reg is what the withholding and payment schedule routines
  // read, h is what scrivi turns into the UPDATE. A column set directly in reg is not saved unless
  // it is also put in h. The upper-case key makes a second call for a column replace the first.
  void metti(const QString& c, const QVariant& x) {
    reg.SetValue(c, x);
    h.insert(c.toUpper(), x);
  }
  // Lines are marked, not taken out of L: scrivi needs the SQZ of the stored ones to delete them,
  // and the indexes held in stella and ricordata must stay good.
  void cancella(const std::function<bool(const RigaPN&)>& quali) {
    for (RigaPN& l : L)
      if (!l.cancellata && quali(l)) l.cancellata = true;
  }
  // Gives an index and not a reference, because a later append to L may move its elements. The
  // line starts at zero; the caller sets its amount.
  int nuova(const QString& conto, const QString& lato) {
    RigaPN l;
    l.conto = conto;
    l.lato = lato;
    descrivi(l);
    l.imposta(Denaro());
    L << l;
    return int(L.size()) - 1;
  }
  // A VAT line: its amount is on its side; its account is that of its side, or for a
  // credit note that of the party's side (a supplier's EU pair keeps its invoice's
  // accounts).
  void rigaIva(bool suDare, bool ceeRiga) {
    // For an invoice the account follows the side. For a credit note the ordinary VAT line takes
    // GENIVAV when the party is a customer (soggetto 0) and GENIVAA when it is a supplier
    // (soggetto 1), whichever side it is on.
    bool conto = suDare;  // the side whose account the line takes
    if (notaCred) {
      if (soggetto == 0) conto = true;
      else if (soggetto == 1) conto = ceeRiga && suDare;
    }
    RigaPN l;
    l.conto = ceeRiga ? (conto ? link("GENIVAACEE") : link("GENIVAVCEE")) : (conto ? link("GENIVAV") : link("GENIVAA"));
    l.lato = suDare ? QStringLiteral("D") : QStringLiteral("A");
    if (nelPiano(l.conto)) {
      l.descr1 = contiPiano.value(l.conto.toUpper()).first;
    } else {
      l.descr1 = DizionMsg(374, ditta);
    }
    l.imposta(tondo(ceeRiga ? totIva : nonDed));
    l.nota = DizionMsg(ceeRiga ? 1204 : 1202, ditta);
    L << l;
    // Assigned, not added to, so calling this two or three times for one document gives the same
    // total. partite reads it afterwards for the head and the open items.
    dare = totImp + totIva + nonDed;
  }

  db::Connection& cn;
  const ContestoDitta& ditta;
  db::Recordset& testa;
  db::Recordset& righe;
  OpzioniGestPNota1& o;
  EsitoPNota& out;
  Sezione& sect;
  PuntoPNota& punto;
  // The company's number of decimals, which every rounding through tondo uses.
  const int nd;

  // The document.
  QString aa;
  // The cause after prepara has mapped it: 99 has become 9 and 22 has become 2. The steps test
  // this one, not o.causale.
  int causale = 0;
  bool sostituzione = false;  // takings whose counter-account is the document's
  Fattore cambio;
  bool estero = false, gestPart = false, ritenuta = false;
  // totXXX stays in the document's currency and is multiplied by the rate where it is used; the
  // other two are already converted and rounded.
  Denaro totXXX, contributo, ivaContributo;
  QString tipoCaus;
  // acquisto and vendita may both be false: each needs the party kind and the cause type to agree.
  // latoC looks at the cause type alone and decides the side of the counter-account.
  bool acquisto = false, vendita = false, latoC = false;
  QString bisDoc, documento;
  bool autoFatt = false;
  QVector<RigaDoc> doc;  // its lines, read once in their order
  bool conRighe = false;
  // The registration and what it names.
  QString tPN, tRighe, tIva, catPN;
  // The registration as it was read, left untouched while reg changes, so that later steps can
  // compare old values with new ones.
  db::Result testaLetta, righeLette;
  // Shared with the run's readings when there are any, hence the pointer to a constant result.
  std::shared_ptr<const db::Result> piano;
  db::Recordset reg;  // the registration's head, as the rebuild changes it
  int regIva = 0;
  QString tipoRegistro;
  // Keyed by the column name in upper case.
  QHash<QString, QString> v;  // the posting links
  QHash<QString, std::pair<QString, QString>> contiPiano;
  bool notaCred = false;
  int soggetto = 0;
  QString regIvaCee;
  bool cee = false;
  QString dataRegDoc;
  // The VAT rows and the counter-account groups.
  Vincoli vincoli;
  // Nine places, one for each VAT code; percInd runs parallel to it by the same index.
  SlotIva slot;
  std::array<double, 9> percInd{};
  QString pcTesta;
  bool forzContro = false;
  QVector<Gruppo> gruppi;
  // How the counter-accounts are written: 0 keeps the model's lines and sets their amounts, 1 uses
  // one line on the document's own account, 2 writes a line for each group.
  int modo = 0;
  // Takings whose counter-accounts come from the lines because the document's head names none.
  bool soloRighe = false;
  std::array<Spesa, 5> spese{{{"BOLLI", "PVBOLL", {}, false},
                              {"INCASSO", "PVINCA", {}, false},
                              {"VARIE", "PVVAR", {}, false},
                              {"SPEDIZ", "PVSPED", {}, false},
                              {"IMBALLO", "PVIMB", {}, false}}};
  bool conSpese = false;
  // Taxable, VAT and non-deductible VAT. They are negative for a credit note with lines until
  // aggiornaTesta turns them round.
  Denaro totImp, totIva, nonDed;
  bool nonDedEsiste = false, corrispettivi = false;
  QJsonArray righeIva;
  Fattore sconto1, sconto;
  // secondo says that the second discount, SCONTO, applies.
  bool conSconto1 = false, secondo = false;
  // The head's columns that change, as they will be written; its total.
  QMap<QString, QVariant> h;
  // The registration's total, written to both DARE and AVERE.
  Denaro dare;
  // The account lines.
  QVector<RigaPN> L;
  Denaro ritenutaImp;
  bool latoAvere = false;  // a counter-account line was written on the credit side
  int ricordata = -1;      // the line the rounding, or the non-deductible VAT, lands on
  QString genConai;
  // The levy that gets a line of its own in mode 0; it stays zero in the other modes, where
  // righeConto handles the levy as a group.
  Denaro conai;
  QString latoParte;
  // The debit side of the lines present before the VAT lines are added; it becomes the head's
  // total for a self-invoice.
  Denaro sommaDare;
};

}  // namespace

// Works from the caller's recordsets alone, without a query. False means there is nothing to
// rebuild, and GestPNota1 then reports that no change was made.
bool Allineamento::prepara() {
  aa = AnnoPN(ditta, o.anno);
  causale = o.causale;
  // Has to be noted before the next line turns 99 into 9, after which these takings look like
  // ordinary ones.
  sostituzione = causale == 99;  // takings whose counter-account is the document's
  if (sostituzione) causale = 9;
  if (causale == 22) causale = 2;  // a purchase invoice of a fulfilment
  // The invoiced delivery notes are not posted.
  if (causale == 34) return false;
  // A missing, zero or negative rate counts as 1, so amounts can be multiplied by it without a
  // test.
  cambio = Numero(campo(testa, "CAMBIO")) > 0 ? Fattore::DaValore(campo(testa, "CAMBIO")) : Fattore::Di(1);
  bool ritPresente = false;
  // For takings the three flags stay false whatever the head holds, which also keeps partite from
  // opening items for them.
  if (causale != 9) {
    estero = Vero(campo(testa, "ESTERO"));
    gestPart = Vero(campo(testa, "GESTPART"));
    ritenuta = Vero(campo(testa, "RITENUTA"));
  }
  if (causale == 1) ritPresente = Numero(campo(testa, "RITACC")) > 0 || Numero(campo(testa, "ENASARCO")) > 0;
  totXXX = importo(campo(testa, "TOTXXX"));
  if (causale == 1 && ritenuta && ritPresente && Numero(campo(testa, "INTEGRAT")) > 0) {
    // For example a base of 1000.00 at rate 1, with INTEGRAT 4 and PERC_IVA 22, gives a
    // contribution of 40.00 and VAT on it of 8.80. The first joins the first VAT group, the second
    // is taken off the VAT handed to the payment schedule.
    contributo = tondo(totXXX.per(cambio).percento(fattore(campo(testa, "INTEGRAT"))));
    ivaContributo = tondo(contributo.percento(fattore(campo(testa, "PERC_IVA"))));
  }
  const QString clfr = testoT(campo(testa, "CLFR_CAUS")).toUpper();
  tipoCaus = testoT(campo(testa, "TIPO_CAUS")).toUpper();
  // Both conditions must hold for a purchase and neither for a sale. A supplier document whose
  // cause is not of type C is neither, and skips the steps reserved to one or the other.
  acquisto = clfr == QLatin1String("F") && tipoCaus == QLatin1String("C");
  vendita = clfr != QLatin1String("F") && tipoCaus != QLatin1String("C");
  latoC = tipoCaus == QLatin1String("C");
  bisDoc = testoT(campo(testa, "NUMEROBIS"));
  documento = NomeDocumento(ditta, qlonglong(o.numero), bisDoc, o.dataDoc);
  autoFatt = ditta.CnfAutoFatt && ditta.CnfAutoFattCod > 0 && causale == ditta.CnfAutoFattCod;

  // The document's lines, read once in their order.
  {
    // Columns are looked up once, before the loop. A column the recordset lacks gives -1, and val
    // then gives a Null that reads as zero, false or blank.
    const auto col = [&](const char* f) { return righe.IsOpen() ? righe.FieldIndex(QLatin1String(f)) : -1; };
    const int cPrezzo = col("PREZZ_VEND"), cEscl = col("ESCL"), cAliq = col("ALIQCOD"), cIva = col("CODICE_IVA"),
              cInd = col("PERC_IND"), cPc = col("PCPART"), cConai = col("PREZZ_CONAI");
    const int n = righe.IsOpen() ? righe.RecordCount() : 0;
    const auto val = [&](int pos, int c) { return c < 0 ? QVariant() : righe.ValueAt(pos, c); };
    // Positions count from 1. Reading by position leaves the caller's current record where it is.
    for (int p = 1; p <= n; ++p) {
      RigaDoc r;
      const QVariant prezzo = val(p, cPrezzo);
      // A line priced zero opens no VAT group, but its counter-account is still noted and can
      // still set the mode.
      r.zero = Numero(prezzo) == 0;
      r.importo = importo(prezzo).per(cambio);
      r.esclusa = Vero(val(p, cEscl));
      r.aliqCod = val(p, cAliq);
      r.percIva = Numero(val(p, cIva));
      r.percInd = Numero(val(p, cInd));
      r.pcpart = testoT(val(p, cPc));
      r.conai = importo(val(p, cConai));
      doc << r;
    }
  }
  // Without lines the totals are those the caller passed, and no VAT rows are worked out.
  conRighe = !doc.isEmpty();
  return true;
}

// Queues the lock and all the readings in one batch, then judges them. It throws when the
// registration is missing or may not be changed, and returns false when it is marked BLOC, which
// leaves it as it stands.
bool Allineamento::leggi() {
  sect.step(QStringLiteral("Sect. GestPNota1() - Opening db ..."));
  tPN = TabellaPN(ditta, QStringLiteral("tbPNota"), aa);
  tRighe = TabellaPN(ditta, QStringLiteral("tbPNotaa"), aa);
  tIva = TabellaPN(ditta, QStringLiteral("tbRegIva"), aa);
  QString cond;
  catPN = ditta.nomeCatalogo(Db::ContabPN);
  QVariantList par;
  const auto p = [&](const QVariant& x) { return AggiungiParametro(par, x); };
  // Takings have no document number to look for: they are found by their date and cause alone,
  // with the date compared as text in the form the caller gives.
  if (causale == 9) {
    cond = QStringLiteral("DATAREG = %1 AND NUMCAUS = 9").arg(p(o.dataDoc.trimmed()));
  } else {
    // A Null suffix and a blank one both mean no suffix, so either finds the same registration.
    cond = bisDoc.isEmpty() ? QStringLiteral("(NUMEROBIS IS NULL OR rtrim(NUMEROBIS) = '')")
                            : QStringLiteral("rtrim(NUMEROBIS) = %1").arg(p(bisDoc));
    if (acquisto) {
      // A supplier's invoice is found by its supplier too: two suppliers' invoices "15"
      // are two registrations.
      cond += QStringLiteral(" AND NUMCAUS = %1 AND rtrim(FATTFORN) = %2 AND COALESCE(CODICE_CF, 0) = %3")
                  .arg(p(causale), p(QString::number(o.numero)), p(qlonglong(o.codiceCF)));
    } else {
      cond += QStringLiteral(" AND rtrim(NUMDOC) = %1 AND NUMCAUS = %2").arg(p(QString::number(o.numero)), p(causale));
    }
  }
  // When several registrations match, the ones marked CNTRLFATT come first and the lowest number
  // among them wins. The same subquery serves the lock, the head and the lines.
  const QString trovata = QStringLiteral("(SELECT NUMREG FROM %1 WHERE %2 ORDER BY CNTRLFATT DESC, NUMREG LIMIT 1)").arg(tPN, cond);
  // The accounts the rebuild may name: the posting links' and the counter-accounts of
  // the document and its lines.
  QStringList conti;
  if (!Vuoto(campo(testa, "PCPART"))) conti << testoT(campo(testa, "PCPART"));
  // Each account is listed once, in the order met; the list is also the key under which the chart
  // reading is kept.
  for (const RigaDoc& r : doc)
    if (!r.pcpart.isEmpty() && !conti.contains(r.pcpart)) conti << r.pcpart;
  static const char* const kCampiVincoli[] = {
      "PVABB", "PAABB", "GENIVAV", "GENIVAA", "GENIVAVCEE", "GENIVAACEE", "GENIVAVSOSP", "GENIVAASOSP", "GENIVAC", "GENIVAI",
      "GENCAS", "GENCLI", "GENCLIE", "GENFOR", "GENFORE", "GENVEN", "GENACQ", "GENCONAI", "PVBOLL", "PABOLL", "PVINCA",
      "PAINCA", "PVVAR", "PAVAR", "PVSPED", "PASPED", "PVIMB", "PAIMB"};
  QStringList colVincoli;
  // The prefix "v." is the alias that the chart query below gives to the links table; the two must
  // change together.
  for (const char* c : kCampiVincoli) colVincoli << QStringLiteral("v.") + QLatin1String(c) + QStringLiteral("::text");
  const QString tVincoli = TabellaDi(ditta, Db::Contab, QStringLiteral("tbVincoli"));
  db::Batch letture = punto.batch();
  // Queued ahead of the readings, so that the head and lines are read after the lock has been
  // tried. Its result is judged further down.
  const int iBlocco = BloccaRighe(letture, cn, catPN, QStringLiteral("tbPNota") + aa, {QStringLiteral("NUMREG")},
                                  QStringLiteral("NUMREG = ") + trovata, par);
  const int iTesta = letture.add(QStringLiteral("SELECT * FROM %1 WHERE NUMREG = %2").arg(tPN, trovata), par);
  const int iRighe = letture.add(QStringLiteral("SELECT * FROM %1 WHERE NUMREG = %2 ORDER BY SQZ").arg(tRighe, trovata), par);
  // The links, the registers and the accounts are the same for every document of a
  // run: kept in the run's readings.
  const QString chiaveConti = db::ArrayText(conti);
  std::shared_ptr<const db::Result> vincLetti = o.letture ? o.letture->vincoli : nullptr,
                                    registriLetti = o.letture ? o.letture->registri : nullptr;
  piano = o.letture ? o.letture->conti.value(chiaveConti) : nullptr;
  // -1 marks a reading already held by the run. It is never used as an index, because tieni
  // returns early when the result is there.
  const int iVinc = vincLetti ? -1 : letture.add(QStringLiteral("SELECT * FROM %1 ORDER BY ID LIMIT 1").arg(tVincoli));
  const int iRegistri = registriLetti ? -1
                                      : letture.add(QStringLiteral("SELECT REGIVA, TIPO FROM %1").arg(TabellaDi(ditta, Db::Contab, QStringLiteral("tbRegistri"))));
  const int iPiano = piano ? -1
                                : letture.add(QStringLiteral("SELECT CODCONTO::text, DESCR1, DESCR2 FROM %1 WHERE CODCONTO::text = ANY(CAST($1 AS text[])) "
                                                             "OR CODCONTO::text IN (SELECT unnest(ARRAY[%2]) FROM %3 v)")
                                                  .arg(TabellaDi(ditta, Db::Contab, QStringLiteral("tbPConti")), colVincoli.join(QStringLiteral(", ")), tVincoli),
                                              {chiaveConti});
  std::vector<db::Result> lette = letture.run();
  // Moves the result out of the batch, so the same entry of lette must not be read again
  // afterwards.
  const auto tieni = [&](int i, std::shared_ptr<const db::Result>& letto) {
    if (letto) return;
    letto = std::make_shared<const db::Result>(std::move(lette[size_t(i)]));
  };
  tieni(iVinc, vincLetti);
  tieni(iRegistri, registriLetti);
  tieni(iPiano, piano);
  if (o.letture) {
    o.letture->vincoli = vincLetti;
    o.letture->registri = registriLetti;
    o.letture->conti.insert(chiaveConti, piano);
  }
  // References into lette and into the shared readings: the lock's entry must stay unmoved until
  // EsitoBlocco has judged it.
  const db::Result &blocco = lette[size_t(iBlocco)], &vinc = *vincLetti, &registri = *registriLetti;
  testaLetta = std::move(lette[size_t(iTesta)]);
  righeLette = std::move(lette[size_t(iRighe)]);

  // Nothing is created here: a document without a registration is refused with message 105.
  if (testaLetta.rows() == 0) throw Rifiuto(ditta, 105, documento);
  // Checked before the lock is judged, so a registration marked BLOC ends quietly even while
  // another workstation holds it.
  if (Vero(campo(testaLetta, "BLOC"))) return false;
  RecordsetDa(testaLetta, reg);
  // Set as soon as it is known: the later steps use this number as the key of everything they
  // write.
  out.numReg = long(campo(testaLetta, "NUMREG").toLongLong());
  out.protocollo = long(Numero(campo(testaLetta, "NUMPROT")));
  if (acquisto && Vuoto(campo(testa, "FATTFORN")) && Vero(campo(testaLetta, "CNTRLFATT")))
    out.avvisa(104, DizionMsg(104, ditta));
  regIva = intero(campo(testaLetta, "REGIVA"));
  // The type stays blank when the registration has no VAT register; type "C" makes the amounts
  // count as VAT included.
  for (int i = 0; i < registri.rows(); ++i)
    if (regIva > 0 && intero(registri.value(i, 0)) == regIva) tipoRegistro = testoT(registri.value(i, 1)).toUpper();
  // A purchase's protocol number is copied into the caller's head, and is left for the caller to
  // save.
  if (acquisto && testa.HasField(QStringLiteral("NUMEROPROT"))) testa.SetValue(QStringLiteral("NUMEROPROT"), campo(testaLetta, "NUMPROT"));
  // This refusal (message 106) and the next (message 107, when STAMPIVA is set) come before the
  // lock is judged, so the user learns the lasting reason rather than who holds the record.
  if (!Vero(campo(testaLetta, "CNTRLFATT"))) throw Rifiuto(ditta, 106, documento);
  if (Vero(campo(testaLetta, "STAMPIVA"))) throw Rifiuto(ditta, 107, documento);
  // The head is another workstation's: the rebuild stops at once, naming it.
  EsitoBlocco(cn, blocco);

  // The posting links and the accounts of the chart the rebuild may name.
  for (int c = 0; c < vinc.columns(); ++c) v.insert(vinc.name(c).toUpper(), vinc.rows() ? testoT(vinc.value(0, c)) : QString());
  for (int i = 0; i < piano->rows(); ++i)
    contiPiano.insert(testoT(piano->value(i, 0)).toUpper(), {Testo(piano->value(i, 1)), Testo(piano->value(i, 2))});
  notaCred = Vero(campo(testaLetta, "NOTACRED"));
  soggetto = intero(campo(testaLetta, "SOGGETTO"));
  regIvaCee = testoT(campo(testaLetta, "REGIVACEE"));
  // An EU document gets its double posting only if the registration names a second VAT register
  // and both EU accounts are set. Lacking one of them, it is posted like any other document.
  cee = causale != 9 && Vero(campo(testa, "CEE")) && intero(campo(testaLetta, "REGIVACEE")) > 0 &&
                   !link("GENIVAACEE").isEmpty() && !link("GENIVAVCEE").isEmpty();
  dataRegDoc = testoT(campo(testa, "DATAREG"));
  return true;
}

// Builds two groupings from one pass over the lines: by VAT code for the register, and by
// counter-account for the account lines. The first gives the totals that the second must add up
// to, which righeConto checks within a small tolerance.
void Allineamento::gruppiIva() {
  sect.step(QStringLiteral("Sect. GestPNota1() - VAT register ..."));
  // For each side, a code and its percentage, twice: the first pair is alqb, the code looked for
  // in connection with the stamp charge, the second alqi.
  vincoli.vendite = {long(Numero(v.value(QStringLiteral("PVALQB")))), Numero(v.value(QStringLiteral("PVALPB"))),
                     long(Numero(v.value(QStringLiteral("PVALQI")))), Numero(v.value(QStringLiteral("PVALPI")))};
  vincoli.acquisti = {long(Numero(v.value(QStringLiteral("PAALQB")))), Numero(v.value(QStringLiteral("PAALPB"))),
                      long(Numero(v.value(QStringLiteral("PAALQI")))), Numero(v.value(QStringLiteral("PAALPI")))};
  const VincoliLato& lv = acquisto ? vincoli.acquisti : vincoli.vendite;
  int slotBolli = -1;
  bool bolliTrovato = false, codiceTestata = false;
  const long aliqTestata = long(Numero(campo(testa, "ALIQCOD")));
  pcTesta = testoT(campo(testa, "PCPART"));
  forzContro = Vero(v.value(QStringLiteral("FORZCONTRVINC")));
  // The table has a fixed size: the loops here and in righeConto count up to 20 and rely on every
  // place existing.
  gruppi.resize(20);
  for (const RigaDoc& r : doc) {
    if (!r.esclusa && !r.zero) {
      const long codice = r.aliqCod.isNull() ? ditta.CnfIvaCod : long(Numero(r.aliqCod));
      // Finds the group of this code or the first free one: codes 22, 10 and 22 in that order land
      // in groups 0, 1 and 0.
      int g = 0;
      while (g < 9 && slot.usato[g] && slot.codice[g] != codice) ++g;
      // A tenth VAT code would be left out of the register: the posting is refused.
      if (g == 9) throw RifiutoPNota{9926, DizionMsg(9926, ditta).arg(documento).arg(codice)};
      slot.usato[g] = true;
      slot.codice[g] = codice;
      // The group keeps the percentages of its last line, so lines sharing a code are expected to
      // share their rates too.
      slot.perc[g] = r.percIva;
      slot.imponibile[g] += r.importo;
      percInd[g] = r.percInd;
      if (vendita && ditta.GestConai && causale != 9) slot.conai[g] += r.conai;
      if (codice == lv.alqb && lv.alqb != 0) {
        slotBolli = g;
        bolliTrovato = true;
      }
      if (codice == aliqTestata) codiceTestata = true;
    }
    if (r.esclusa) continue;
    // The counter-accounts of the lines.
    const Denaro nonDedRiga = r.percInd > 0 ? tondo(r.importo.percento(Fattore::Di(r.percIva))) : Denaro();
    // For example a line of 100.00 with VAT at 22 and PERC_IND 50 has VAT of 22.00, of which 11.00
    // is not deductible. The share is left unrounded and rounded once, on the whole group.
    const Denaro quotaInd = nonDedRiga.percento(Fattore::Di(r.percInd));
    // An account on the head replaces those of the lines: everything goes to group 0. Its amount
    // is summed only under FORZCONTRVINC, which later turns mode 1 into mode 2; mode 1 itself
    // takes the amount from totImp.
    if (!pcTesta.isEmpty() && !sostituzione) {
      gruppi[0].conto = pcTesta;
      if (forzContro) gruppi[0].importo += r.importo;
      gruppi[0].nonDed += quotaInd;
      modo = 1;
      continue;
    }
    QString conto = r.pcpart;
    // For these takings the head's account wins over the line's. Only when the head has none does
    // a line's account count, and soloRighe records it.
    if (sostituzione) {
      if (!pcTesta.isEmpty()) conto = pcTesta;
      else if (!conto.isEmpty()) soloRighe = true;
    }
    int g = 0;
    while (g < 20 && !(gruppi[g].conto == conto || gruppi[g].vuoto())) ++g;
    // A twenty-first counter-account would be left out: the posting is refused.
    if (g == 20) throw RifiutoPNota{9927, DizionMsg(9927, ditta).arg(documento, conto)};
    gruppi[g].conto = conto;
    gruppi[g].importo += r.importo;
    // Takings are net of the VAT they hold, unless the account that takes them is
    // the document's own (it receives the whole amount).
    if (causale == 9 && !(sostituzione && !pcTesta.isEmpty()))
      gruppi[g].importo -= tondo(CalcScorp(float(r.percIva), r.importo, nd));
    gruppi[g].nonDed += quotaInd;
    // A line with an account is enough for mode 2. If no line has one the mode stays 0 and the
    // model's own revenue or cost line is used.
    if (!conto.isEmpty()) modo = 2;
  }

  // The charges, each at the document's rate.
  if (causale != 9)
    for (Spesa& s : spese) {
      // The amounts are converted here once; righeConto adds them to the account lines as they
      // are.
      s.importo = importo(campo(testa, s.campo)).per(cambio);
      s.aperta = !s.importo.zero();
      conSpese = conSpese || s.aperta;
    }
  int slotSpese = -1;
  Denaro speseInSospeso;
  if (conRighe && causale != 9) {
    Denaro totale, r;
    try {
      // What it returns is the part of the charges still to be placed on a VAT group; the loop
      // over the groups adds it to one of them.
      r = CalcTotSpese(ditta, slotBolli, slotSpese, bolliTrovato, codiceTestata, testa, vincoli, slot, totale,
                       spese[0].importo, spese[1].importo, spese[2].importo, spese[3].importo, spese[4].importo,
                       acquisto ? QStringLiteral("Y") : QStringLiteral("V"));
    } catch (const MorvoError& e) {
      // The charges' VAT code finds no group left: refused as a tenth code of the lines.
      if (e.number() != ERR_SUBSCRIPT) throw;
      throw RifiutoPNota{9926, DizionMsg(9926, ditta).arg(documento).arg(spese[0].aperta ? lv.alqb : lv.alqi)};
    }
    if (r > Denaro()) speseInSospeso = r;
  }
  // Charges need lines of their own, which mode 0 does not write.
  if (conSpese && modo == 0) modo = 2;

  // The VAT register rows, group by group.
  corrispettivi = causale != 33 && regIva > 0 && conRighe && tipoRegistro == QLatin1String("C");
  sconto1 = fattore(campo(testa, "SCONTO1"));
  sconto = fattore(campo(testa, "SCONTO"));
  conSconto1 = Numero(campo(testa, "SCONTO1")) > 0;
  if (!Vuoto(campo(testa, "SCONTO")) && Numero(campo(testa, "FATTMAGG")) > 0) {
    const Denaro base = importo(campo(testa, "TOTXXX1")).per(cambio);
    // The threshold must be exceeded, not just met: a base of 1000.00 less a first discount of 10
    // is 900.00, so the second applies with FATTMAGG at 800.00 and not with 900.00.
    secondo = base - (conSconto1 ? base.percento(sconto1) : Denaro()) > importo(campo(testa, "FATTMAGG"));
  }
  if (conRighe) {
    // The contribution joins the first group only, so it is taxed at that group's rate.
    if (slot.usato[0]) slot.imponibile[0] += contributo;
    const QString dataRigaIva = causale == 9 ? testoT(campo(testaLetta, "DATAREG"))
                                             : (dataRegDoc.isEmpty() ? testoT(campo(testaLetta, "DATAREG")) : dataRegDoc);
    const bool forzaAliq = Vero(campo(testa, "FORZALIQ"));
    for (int i = 0; i < 9; ++i) {
      if (!slot.usato[i]) continue;
      Denaro imp = slot.imponibile[i];
      // The group with the alqb code keeps its full amount: no discount and no pending charges.
      // With alqb at 0 no code is exempt.
      if (slot.codice[i] != lv.alqb || lv.alqb == 0) {
        imp = tondo(imp);
        const bool propria = (slotBolli > 0 && i == slotBolli) || (slotSpese > 0 && i == slotSpese);
        if (causale != 9 && !propria) {
          // The discounts follow one another: 1000.00 with 10 and then 5 becomes 900.00 and then
          // 855.00.
          if (conSconto1) imp -= imp.percento(sconto1);
          if (secondo) imp -= imp.percento(sconto);
          // The pending charges go whole to the first group that qualifies, after its discounts,
          // and are then cleared so that no second group gets them.
          if (speseInSospeso > Denaro() && (slot.codice[i] == lv.alqi || forzaAliq)) {
            imp += speseInSospeso;
            speseInSospeso = Denaro();
          }
        }
      }
      // The levy is added after the discounts, so they do not reduce it.
      imp = tondo(imp + tondo(slot.conai[i]));
      Denaro iva;
      // In a register of type "C" the amount includes the VAT: 122.00 at 22 splits into 100.00 and
      // 22.00. Otherwise the VAT comes on top: 100.00 gives 22.00.
      if (tipoRegistro == QLatin1String("C") && causale != 33) {
        iva = tondo(CalcScorp(float(slot.perc[i]), imp, nd));
        imp -= iva;
      } else {
        iva = tondo(imp.percento(Fattore::Di(slot.perc[i])));
      }
      // A credit note's register rows are negative, and so are the totals summed from them;
      // aggiornaTesta turns the totals back but not the rows.
      if (notaCred) {
        imp = -imp;
        iva = -iva;
      }
      // An EU document is entered in two registers with the same amounts; the second row carries
      // the second register's number and novis 1.
      for (int doppia = 0; doppia < (cee ? 2 : 1); ++doppia) {
        QJsonObject o1;
        // Amounts travel as text, so that they do not pass through a binary floating-point number
        // on their way to the database.
        o1.insert(QStringLiteral("imponibile"), imp.testo());
        o1.insert(QStringLiteral("codice_iva"), qlonglong(slot.codice[i]));
        o1.insert(QStringLiteral("iva"), iva.testo());
        o1.insert(QStringLiteral("datareg"), dataRigaIva);
        o1.insert(QStringLiteral("regiva"), doppia ? regIvaCee : testoT(campo(testaLetta, "REGIVA")));
        o1.insert(QStringLiteral("perc_iva"), slot.perc[i]);
        o1.insert(QStringLiteral("perc_ind"), percInd[i]);
        o1.insert(QStringLiteral("novis"), doppia);
        righeIva.append(o1);
      }
      if (!iva.zero() && percInd[i] > 0) {
        nonDed = tondo(nonDed + iva.percento(Fattore::Di(percInd[i])));
        nonDedEsiste = true;
      }
      totImp += imp;
      totIva += iva;
    }
  } else {
    totImp = o.totale;
    totIva = o.iva;
  }
}

// Collects the head's new values in h, to be written later by scrivi. It also gives the totals
// their final sign, so it has to run before the account lines are worked out.
void Allineamento::aggiornaTesta() {
  sect.step(QStringLiteral("Sect. GestPNota1() - Updating head ..."));
  if (causale != 9 && !dataRegDoc.isEmpty()) metti(QStringLiteral("DATAREG"), dataRegDoc);
  if (!Vuoto(campo(testaLetta, "DATAIVA74TER")) && !dataRegDoc.isEmpty()) metti(QStringLiteral("DATAIVA74TER"), dataRegDoc);
  // The competence date stays Null for a cause without a VAT register.
  if (causale != 9 && !dataRegDoc.isEmpty() && regIva > 0) metti(QStringLiteral("DATAREGCMP"), dataRegDoc);
  metti(QStringLiteral("DATADOC"), o.dataDoc.trimmed());
  metti(QStringLiteral("CODICE_CF"), qlonglong(o.codiceCF));
  metti(QStringLiteral("NOMINATIVO"), o.nomeCF);
  metti(QStringLiteral("ESTERO"), estero ? 1 : 0);
  metti(QStringLiteral("GESTPART"), gestPart ? 1 : 0);
  metti(QStringLiteral("GESTRIT"), ritenuta ? 1 : 0);
  metti(QStringLiteral("CODICE_PAG"), qlonglong(o.codicePag));
  metti(QStringLiteral("VALUTA"), campo(testa, "VALUTA"));
  metti(QStringLiteral("CAMBIO"), cambio.comeDouble());
  metti(QStringLiteral("NUMDEC"), nd);
  if (causale != 9) {
    metti(QStringLiteral("CEE"), Vero(campo(testa, "CEE")) ? 1 : 0);
    metti(QStringLiteral("ALIQCOD"), campo(testa, "ALIQCOD"));
  }
  if (causale == 1) {
    Errore er;
    // ElabRitenuta works on reg, which is not what gets saved, so the withholding columns are
    // copied into h by hand.
    if (ElabRitenuta(reg, &testa, ditta, er) != 0) throw er.errore;
    for (const char* c : {"INTEGRAT", "RITACC", "RITIMP", "ENASARCO", "TIPOCAUSRIT"}) h.insert(QLatin1String(c), reg.Value(QLatin1String(c)));
  }
  if (acquisto) {
    if (!campo(testa, "FATTFORN").isNull()) metti(QStringLiteral("NUMDOC"), testoT(campo(testa, "FATTFORN")));
    if (Vero(campo(testa, "PREFATTURA"))) metti(QStringLiteral("PREFATTURA"), 1);
  }
  // The non-deductible VAT with them: summed from the credit note's negative VAT rows,
  // it would lower the cost it must take back and turn its VAT line negative.
  if (notaCred && conRighe) {
    totImp = -totImp;
    totIva = -totIva;
    nonDed = -nonDed;
  }
  if (tipoCaus == QLatin1String("S") && causale != 9) {
    metti(QStringLiteral("CODICE_AG"), campo(testa, "CODICE_AG"));
    metti(QStringLiteral("CODICE_AG1"), campo(testa, "CODICE_AG1"));
  }
  if (causale != 9) {
    metti(QStringLiteral("CODCAUSINT"), campo(testa, "CODCAUSINT"));
    metti(QStringLiteral("CODCAUSRIT"), campo(testa, "CODCAUSRIT"));
    metti(QStringLiteral("NUMEROFF"), campo(testa, "NUMEROFF"));
    metti(QStringLiteral("DATAFF"), campo(testa, "DATAFF"));
    metti(QStringLiteral("NUMEROBIS"), bisDoc);
  }
  const Denaro dareVecchio = importo(campo(testaLetta, "DARE"));
  // Marks who changed the registration and when, but not the first time it is filled: a head with
  // DARE at zero and OPERATORE1 still Null gets no mark.
  if (dareVecchio > Denaro() || (dareVecchio.zero() && !campo(testaLetta, "OPERATORE1").isNull())) {
    metti(QStringLiteral("SSMA_TIMESTAMP1"), QDateTime::currentDateTime());
    metti(QStringLiteral("OPERATORE1"), ditta.NomUtente.trimmed());
  }
  // A first value: rigaIva replaces it when there are VAT lines to add, and partite adds the
  // advances.
  dare = totImp + totIva;
  metti(QStringLiteral("TOTIND"), campo(testa, "TOTIND"));
  metti(QStringLiteral("TOTIVA"), totIva.testo());
  if (causale == 1 || causale == 33 || causale == 8) metti(QStringLiteral("TIPOCAUSRIT"), campo(testa, "TIPOCAUSRIT"));
  if (causale == 2 || autoFatt) {
    metti(QStringLiteral("FLAG5"), Vero(campo(testa, "AUTOFATT")) ? 1 : 0);
    // The schedule reads the self-invoice mark from the registration it is given.
    metti(QStringLiteral("AUTOFATT"), Vero(campo(testa, "AUTOFATT")) ? 1 : 0);
  }
  // Handed back here, before righeConto may move the VAT into the taxable amount for its own use.
  o.totale = totImp;
  o.iva = totIva;
}

// Loads the stored lines, marks the ones that must go, and then writes the counter-accounts in the
// way modo asks for. The removals come first so that the search for a line to reuse does not pick
// one that is leaving.
void Allineamento::righeConto() {
  sect.step(QStringLiteral("Sect. GestPNota1() - Account lines ..."));
  for (int i = 0; i < righeLette.rows(); ++i) {
    RigaPN l;
    l.sqz = campo(righeLette, "SQZ", i).toLongLong();
    l.conto = testoT(campo(righeLette, "NUMCONTO", i));
    l.descr1 = Testo(campo(righeLette, "DESCR1", i));
    l.descr2 = Testo(campo(righeLette, "DESCR2", i));
    // Whatever is not "A" counts as debit, blank included.
    l.lato = testoT(campo(righeLette, "DAREAVERE", i)).toUpper() == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("D");
    l.importo = campo(righeLette, "IMPORTO", i);
    l.importo1 = campo(righeLette, "IMPORTO1", i);
    l.nota = Testo(campo(righeLette, "NOTE", i));
    l.profess = intero(campo(righeLette, "PROFESS", i));
    L << l;
  }
  const QString genIvaA = link("GENIVAA"), genIvaV = link("GENIVAV");
  // The texts of these messages serve as marks: lines written by an earlier rebuild are known by
  // their notes. If a text changes, the lines already stored with the old one are no longer
  // recognised.
  const QString msg1202 = DizionMsg(1202, ditta), msg1205 = DizionMsg(1205, ditta), msg1207 = DizionMsg(1207, ditta);

  if (causale == 1) {
    // The cause's model holds lines for both cases: with withholding those with PROFESS 0 go,
    // without it those with PROFESS 1.
    if (ritenuta && !totImp.zero()) {
      cancella([](const RigaPN& l) { return l.profess == 0; });
      // For example 1000.00 with RITIMP 50 and RITACC 20 is 500.00 and then 100.00. ENASARCO is
      // taken on the whole base and added.
      if (Numero(campo(testa, "RITACC")) > 0 && Numero(campo(testa, "RITIMP")) > 0)
        ritenutaImp += tondo(totXXX.per(cambio).percento(fattore(campo(testa, "RITIMP"))).percento(fattore(campo(testa, "RITACC"))));
      if (Numero(campo(testa, "ENASARCO")) > 0)
        ritenutaImp += tondo(totXXX.per(cambio).percento(fattore(campo(testa, "ENASARCO"))));
    } else if (!ritenuta) {
      cancella([](const RigaPN& l) { return l.profess == 1; });
    }
  }
  cancella([&](const RigaPN& l) {
    // Without this a second rebuild would add another non-deductible VAT line beside the first.
    // The test for an empty message matters too: every note starts with an empty text, so all the
    // lines would go.
    return ((su(l, genIvaA) || su(l, genIvaV)) && l.nota == msg1202) || (!msg1205.isEmpty() && l.nota.startsWith(msg1205));
  });
  if (corrispettivi) {
    bool lineaIva = false;
    for (const RigaPN& l : L)
      if (!l.cancellata && ((!genIvaA.isEmpty() && p3(l.conto) == p3(genIvaA)) || (!genIvaV.isEmpty() && p3(l.conto) == p3(genIvaV))))
        lineaIva = true;
    // With no VAT line to take it, the VAT stays in the counter-account: 100.00 and 22.00 become
    // 122.00 and zero, and the registration still balances.
    if (!lineaIva) {
      totImp += totIva;
      totIva = Denaro();
    }
  }
  if (!conSpese)
    cancella([&](const RigaPN& l) {
      for (const Spesa& s : spese)
        if (su(l, linkLato(s.conto))) return true;
      return false;
    });
  if (acquisto && ritenuta) {
    const QString m = DizionMsg(1201, ditta).left(10);
    cancella([&](const RigaPN& l) { return l.nota.left(10) == m; });
  }
  // Both the EU pair and the ordinary VAT lines go; importiRighe writes the pair again in every
  // rebuild.
  if (cee)
    cancella([&](const RigaPN& l) {
      return su(l, link("GENIVAACEE")) || su(l, link("GENIVAVCEE")) || su(l, genIvaA) || su(l, genIvaV);
    });
  genConai = link("GENCONAI");
  if (vendita && modo == 0 && ditta.GestConai && causale != 9 && !genConai.isEmpty())
    cancella([&](const RigaPN& l) { return su(l, genConai) && l.nota == msg1207; });
  // Group 0 then goes through the general path for groups, using the amount gruppiIva summed for
  // it.
  if (!pcTesta.isEmpty() && forzContro) modo = 2;

  // One line takes the whole taxable amount. A stored line is reused if possible: first one whose
  // account begins with 8 or 9, then one sharing the first six characters of the document's
  // account; failing both, a new one is added.
  if (modo == 1) {
    int k = -1;
    for (int i = 0; i < L.size() && k < 0; ++i)
      if (!L[i].cancellata && (L[i].conto.startsWith(QLatin1Char('8')) || L[i].conto.startsWith(QLatin1Char('9')))) k = i;
    for (int i = 0; i < L.size() && k < 0; ++i)
      if (!L[i].cancellata && L[i].conto.left(6).compare(pcTesta.left(6), Qt::CaseInsensitive) == 0) k = i;
    if (k < 0) k = nuova(pcTesta, latoC ? QStringLiteral("D") : QStringLiteral("A"));
    // Taken after the possible append, which could have moved the elements.
    RigaPN& l = L[k];
    l.conto = pcTesta;
    descrivi(l);
    if (causale != 9) {
      // The discounts are applied to this share here because the lines' VAT was computed on
      // undiscounted prices.
      if (conSconto1) gruppi[0].nonDed -= gruppi[0].nonDed.percento(sconto1);
      if (secondo) gruppi[0].nonDed -= gruppi[0].nonDed.percento(sconto);
    }
    gruppi[0].nonDed = tondo(gruppi[0].nonDed);
    // The account carries the non-deductible VAT besides the taxable amount; the VAT line that
    // balances it comes from importiRighe.
    l.imposta(gruppi[0].nonDed + totImp);
    if (!l.dare()) latoAvere = true;
  } else if (modo == 2) {
    // Index of the collecting line, which takes the groups without an account; -1 when none is
    // needed.
    int stella = -1;
    bool serveStella = false;
    for (const Gruppo& g : gruppi)
      if (!g.importo.zero() && g.conto.isEmpty()) serveStella = true;
    const QString genVen = link("GENVEN"), genAcq = link("GENACQ");
    if (serveStella) {
      for (int i = 0; i < L.size() && stella < 0; ++i) {
        if (L[i].cancellata) continue;
        const QChar c = L[i].conto.isEmpty() ? QChar() : L[i].conto.at(0);
        // Only the first character is compared, so a line in the same class of accounts as GENVEN
        // or GENACQ will do.
        if ((!genVen.isEmpty() && c == genVen.at(0)) || (!genAcq.isEmpty() && c == genAcq.at(0))) stella = i;
      }
      if (stella >= 0) L[stella].imposta(Denaro());
      else stella = latoC ? nuova(genAcq, QStringLiteral("D")) : nuova(genVen, QStringLiteral("A"));
      L[stella].nota = QStringLiteral("<*>");
    }
    // Every line goes but the collecting line, the parties', the VAT and cash lines of
    // the document's side, the withholding and the accounts that take the whole amount.
    if (!sostituzione) {
      QStringList tieni;
      static const char* const kIvaAcquisti[] = {"GENIVAA", "GENIVAACEE", "GENIVAASOSP"};
      static const char* const kIvaVendite[] = {"GENIVAV", "GENIVAVCEE", "GENIVAVSOSP"};
      const char* const* iva = acquisto ? kIvaAcquisti : kIvaVendite;
      for (int i = 0; i < 3; ++i) tieni << link(iva[i]);
      tieni << link("GENIVAC") << link("GENIVAI") << link("GENCAS");
      QStringList mastri;
      // Blank links are left out: their empty prefix would otherwise keep every line that has no
      // account.
      for (const char* c : {"GENCLI", "GENCLIE", "GENFOR", "GENFORE"})
        if (!link(c).isEmpty()) mastri << p3(link(c));
      for (int i = 0; i < L.size(); ++i) {
        RigaPN& l = L[i];
        if (l.cancellata || i == stella) continue;
        const QString p = p3(l.conto);
        bool resta = mastri.contains(p) || p == QLatin1String("341") || p == QLatin1String("410") || p == QLatin1String("411") ||
                     p == QLatin1String("420") || p == QLatin1String("421");
        for (const QString& t : tieni) resta = resta || su(l, t);
        if (!resta) l.cancellata = true;
      }
    } else {
      const QString cassa = link("GENCAS");
      for (int i = 0; i < L.size(); ++i) {
        RigaPN& l = L[i];
        if (l.cancellata || i == stella) continue;
        // These takings lose the lines in the same class as the cash account, and also those
        // beginning with 8 when the lines supply the accounts, since the groups write them anew.
        if ((!cassa.isEmpty() && l.conto.startsWith(cassa.at(0))) || (soloRighe && l.conto.startsWith(QLatin1Char('8'))))
          l.cancellata = true;
      }
    }
    // The groups, in order: each counter-account on a line of its own, the charges
    // on theirs, the packaging levy on its account.
    Denaro somma;
    int gConai = -1;
    const Denaro totConai = importo(campo(testa, "TOTCONAI"));
    // The table is changed while it is walked: a free group is given the levy or an open charge,
    // and the loop ends at the first free group when neither is left.
    for (int g = 0; g < 20; ++g) {
      Gruppo& x = gruppi[g];
      bool aperte = false;
      for (const Spesa& s : spese) aperte = aperte || s.aperta;
      if (x.importo.zero() && !aperte) {
        if (gConai >= 0) break;
        if (vendita && ditta.GestConai && causale != 9 && !genConai.isEmpty() && !totConai.zero()) {
          gConai = g;
          x.conto = genConai;
          x.importo = totConai;
          x.nonDed = Numero(campo(testa, "PERC_IND")) > 0 ? importo(campo(testa, "TOTIVACONAI")) : Denaro();
        }
        if (x.conto.isEmpty() && x.importo.zero()) break;
      }
      // Takings and the levy are not discounted. The charges join the group after this point, so
      // the discounts do not touch them either.
      if (!x.importo.zero() && causale != 9 && g != gConai) {
        if (conSconto1) {
          x.importo -= x.importo.percento(sconto1);
          x.nonDed -= x.nonDed.percento(sconto1);
        }
        if (secondo) {
          x.importo -= x.importo.percento(sconto);
          x.nonDed -= x.nonDed.percento(sconto);
        }
      }
      // An amount without an account is bound for the collecting line and must not pick up a
      // charge's account. A free group takes the account of the first open charge, and charges on
      // the same account join it: two on one account and one on another give two groups.
      if (!(!x.importo.zero() && x.conto.isEmpty())) {
        for (Spesa& s : spese) {
          if (!s.aperta) continue;
          const QString conto = linkLato(s.conto);
          if (x.conto.isEmpty() || x.conto.compare(conto, Qt::CaseInsensitive) == 0) {
            if (x.conto.isEmpty()) x.conto = conto;
            x.importo += s.importo;
            s.aperta = false;
          }
        }
      }
      // Summed without the non-deductible VAT, since it is compared with totImp, which does not
      // contain it.
      somma += tondo(x.importo);
      x.importo = tondo(x.nonDed + x.importo);
      if (x.conto.isEmpty()) {
        if (stella < 0) throw Rifiuto(ditta, 108, documento);
        L[stella].imposta(L[stella].valore() + x.importo);
        L[stella].nota.clear();
      } else {
        // A local flag that hides the member of the same name, the registration's total, inside
        // this block.
        const bool dare = latoC || (sostituzione && !soloRighe);
        const int k = nuova(x.conto, dare ? QStringLiteral("D") : QStringLiteral("A"));
        L[k].imposta(x.importo);
        if (!dare) latoAvere = true;
        if (ricordata < 0) ricordata = k;
      }
    }
    // Rounding: what the groups lost lands on the first line written.
    const Denaro diff = totImp - somma;
    // For example totImp 100.01 against groups of 100.00 adds 0.01 to the first line. A difference
    // beyond 0.05 either way is not a rounding and is left for the balance check to judge.
    if (!diff.zero() && ricordata >= 0 && !(Denaro::Di(0.05) < diff) && !(diff < Denaro::Di(-0.05)))
      L[ricordata].imposta(L[ricordata].valore() + diff);
  }
}

// Gives each line its amount by the leading digits of its account, then adds the VAT lines. It
// uses the totals as righeConto left them and the line it noted in ricordata.
void Allineamento::importiRighe() {
  // The amounts of the model lines.
  bool unaRiga = false;
  for (const RigaPN& l : L) unaRiga = unaRiga || !l.cancellata;
  if (!unaRiga) throw Rifiuto(ditta, 108, documento);
  conai = vendita && modo == 0 && ditta.GestConai && causale != 9 && nelPiano(genConai) &&
                               importo(campo(testa, "TOTCONAI")) > Denaro()
                           ? importo(campo(testa, "TOTCONAI"))
                           : Denaro();
  latoParte = soggetto == 1 ? QStringLiteral("A") : QStringLiteral("D");
  // Taken before the VAT lines are appended: those already have their amounts.
  const int modelloFine = int(L.size());
  for (int i = 0; i < modelloFine; ++i) {
    RigaPN& l = L[i];
    if (l.cancellata) continue;
    const QString p = p3(l.conto);
    if (p == QLatin1String("300") || p == QLatin1String("301") || p == QLatin1String("700") || p == QLatin1String("701")) {
      l.conto = ContoCF(l.conto, estero, o.codiceCF);
      // The name is cut to the first 30 characters, with the next 10 in the second description.
      l.descr1 = o.nomeCF.left(30);
      l.descr2 = o.nomeCF.mid(30, 10);
      // In an EU document the VAT pair balances itself, so the party gets the taxable amount
      // alone: with 1000.00 and 220.00 it is 1000.00, otherwise 1220.00, less the withholding in
      // either case.
      Denaro x = cee ? totImp - ritenutaImp : totImp + totIva - ritenutaImp;
      if (l.dare() && (p == QLatin1String("700") || p == QLatin1String("701")) && autoFatt) x = totIva;
      l.imposta(x);
      latoParte = l.lato;
    } else if (p == QLatin1String("410") || p == QLatin1String("411") || p == QLatin1String("420") || p == QLatin1String("421")) {
      // The accounts that take the whole amount, cash as the banks.
      l.imposta(totImp + totIva);
    } else if ((l.conto.startsWith(QLatin1Char('8')) || l.conto.startsWith(QLatin1Char('9'))) && !soloRighe) {
      // In modes 1 and 2 these lines already have their amounts from righeConto. In mode 0 the
      // last one found is remembered for the non-deductible VAT.
      if (modo == 0) {
        l.imposta(totImp - conai);
        ricordata = i;
      }
      if (sostituzione) l.importo1 = totImp.testo();
    } else if (p == QLatin1String("762") || p == QLatin1String("342")) {
      l.imposta(totIva);
    } else if (p == QLatin1String("341")) {
      l.imposta(ritenutaImp);
    }
    if (l.dare()) sommaDare += l.valore();
  }

  // The VAT lines of the non-deductible VAT and of an EU document.
  if (cee) {
    // The pair on opposite sides: the second is written whatever side the first took.
    rigaIva(false, true);
    rigaIva(true, true);
  }
  // The non-deductible VAT, of an EU document too (the head counts it either way, and
  // the open items leave it out): the cost takes it and a VAT line takes it back from
  // the VAT deducted.
  if (nonDedEsiste && (modo != 0 || ricordata >= 0)) {
    bool dareIva;
    if (modo != 0 || ricordata < 0) {
      dareIva = latoAvere;
    } else {
      // For example a purchase of 100.00 with VAT 22.00, of which 11.00 not deductible: the cost
      // becomes 111.00 on debit and a VAT line of 11.00 goes on credit. With VAT 22.00 on debit
      // and the supplier's 122.00 on credit, both sides make 133.00.
      L[ricordata].imposta(totImp + nonDed);
      dareIva = !L[ricordata].dare();
    }
    rigaIva(dareIva, false);
  }
}

// Runs after the amounts are set because it needs the final total and the party's side. The
// schedule gets the amount net of advances before those are added to the head's total below.
void Allineamento::partite() {
  sect.step(QStringLiteral("Sect. GestPNota1() - Open items ..."));
  const Denaro acconto = tondo(importo(campo(testa, "ACCONTO")).per(cambio));
  const Denaro abbuono = tondo(importo(campo(testa, "ABBUONO")).per(cambio));
  const Denaro omaggi = tondo(importo(campo(testa, "TOTOMAG")).per(cambio));
  const Denaro caparra = tondo(importo(campo(testa, "CAPARRA")).per(cambio));
  metti(QStringLiteral("DARE"), dare.testo());
  metti(QStringLiteral("AVERE"), dare.testo());
  if (intero(campo(testaLetta, "NOAPRCHIUD")) != 0 && gestPart && !autoFatt) {
    const bool fornitore = soggetto == 1;
    // Suppliers are passed with a negative code, customers with a positive one.
    const long parte = fornitore ? -o.codiceCF : o.codiceCF;
    // CAPARRA lowers the open items here but gets no account line below, unlike the other three.
    const Denaro deduzioni = causale == 9 ? Denaro() : acconto + abbuono + omaggi + caparra;
    if (o.codicePag > 0) {
      // Several fields carry something other than their names suggest: codiceCF the document
      // number, nominCF the party's side, codicePagPrima the signed party code, tipoPrima the
      // registration's cause.
      IngressoCalcPg in;
      in.codice = QStringLiteral("1001");
      in.numero = out.numReg;
      in.data = testoT(campo(testa, "DATA"));
      in.codiceCF = long(Numero(fornitore ? campo(testaLetta, "FATTFORN") : h.value(QStringLiteral("NUMDOC"), campo(testaLetta, "NUMDOC"))));
      in.nominCF = latoParte;
      in.codicePag = o.codicePag;
      in.codicePagPrima = parte;
      in.tipoPrima = Testo(campo(testaLetta, "CAUSALE"));
      in.importo = dare - deduzioni;
      in.iva = totIva - ivaContributo;
      // The party owes the document's amount, not the non-deductible VAT that the
      // registration carries beside it.
      if (!nonDed.zero()) in.alternativo = dare - nonDed - deduzioni;
      db::Recordset partite;
      in.rate = &partite;
      in.testa = &reg;
      in.causale = causale;
      in.protocollo = campo(testaLetta, "NUMPROT");
      in.insoluto = Vero(campo(testaLetta, "INSOLUTO"));
      in.acquisti = causale == 2 ? 2 : 0;
      in.risposte = o.risposte;
      EsitoCalcPg es;
      if (CalcPg(cn, ditta, in, es) != 0) {
        // A question ends this attempt; the caller asks it and runs the whole operation again with
        // the answer in o.risposte.
        if (es.domanda != 0) throw DomandaPNota{es.domanda};
        throw es.errore.errore;
      }
      for (int m : es.messaggi) out.avvisa(m, DizionMsg(m, ditta));
      for (int i = 1; i <= 5; ++i)
        for (const QString& c : {QStringLiteral("SCADTOT%1").arg(i), QStringLiteral("SCADDAT%1").arg(i)})
          if (reg.Value(c) != campo(testaLetta, c.toLatin1().constData())) h.insert(c, reg.Value(c));
    } else {
      // No payment, no instalments: the registration's earlier items of the year go.
      const QDate data = DataDaTesto(testoT(campo(testa, "DATA")), ditta);
      // tbPartite has no year in its name while the journal tables do, so the registration number
      // alone is not enough and the document's year is part of the condition.
      CancellaBloccate(cn, ditta.nomeCatalogo(Db::Anni), QStringLiteral("tbPartite"), {QStringLiteral("SQZ")},
                       QStringLiteral("NUMREG = $1 AND EXTRACT(YEAR FROM morvo.data_iso(DATADOC, $2)) = $3"),
                       {qlonglong(out.numReg), ditta.StileData, data.year()});
    }
  }

  // Advances and allowances, with the party line that balances them.
  if (causale != 9 && (!acconto.zero() || !abbuono.zero() || !omaggi.zero())) {
    // For a sale, cash and allowances go on debit and the party on credit; for a purchase the
    // other way round.
    const bool dareMov = !acquisto;
    Denaro somma;
    if (!acconto.zero()) {
      const QString conto = link("GENCAS");
      // Unlike descrivi, which only warns, a cash account missing from the chart refuses the
      // posting (message 109); so does the allowance account below (message 110).
      if (!nelPiano(conto)) throw Rifiuto(ditta, 109, conto.isEmpty() ? QStringLiteral("GENCAS") : conto);
      RigaPN l;
      l.conto = conto;
      l.lato = dareMov ? QStringLiteral("D") : QStringLiteral("A");
      descrivi(l);
      l.imposta(acconto);
      l.nota = DizionMsg(1209, ditta) + QStringLiteral(" Acconto *");
      L << l;
      somma += acconto;
    }
    if (!abbuono.zero() || !omaggi.zero()) {
      const QString nome = acquisto ? QStringLiteral("PAABB") : QStringLiteral("PVABB");
      const QString conto = v.value(nome);
      if (!nelPiano(conto)) throw Rifiuto(ditta, 110, conto.isEmpty() ? nome : conto);
      RigaPN l;
      l.conto = conto;
      l.lato = dareMov ? QStringLiteral("D") : QStringLiteral("A");
      descrivi(l);
      l.imposta(abbuono + omaggi);
      l.nota = DizionMsg(1209, ditta) + QStringLiteral(" Abbuono *");
      L << l;
      somma += abbuono + omaggi;
    }
    RigaPN l;
    l.conto = ContoCF(acquisto ? QStringLiteral("70") : QStringLiteral("30"), estero, o.codiceCF);
    l.lato = dareMov ? QStringLiteral("A") : QStringLiteral("D");
    l.descr1 = o.nomeCF.left(30);
    l.descr2 = o.nomeCF.mid(30, 10);
    l.imposta(somma);
    l.nota = DizionMsg(1206, ditta);
    L << l;
    // These lines balance among themselves, so the total grows by the same sum on both sides.
    dare += somma;
    metti(QStringLiteral("DARE"), dare.testo());
    metti(QStringLiteral("AVERE"), dare.testo());
  }
  // The packaging levy on its own account.
  if (!conai.zero()) {
    RigaPN l;
    l.conto = genConai;
    l.lato = notaCred ? QStringLiteral("D") : QStringLiteral("A");
    descrivi(l);
    l.imposta(conai);
    l.nota = DizionMsg(1207, ditta);
    L << l;
  }
  // Comes last because it replaces the totals set above: a self-invoice is totalled on the debit
  // lines of its model.
  if (autoFatt) {
    metti(QStringLiteral("DARE"), sommaDare.testo());
    metti(QStringLiteral("AVERE"), sommaDare.testo());
  }
}

// Nothing of the lines, the VAT rows or the head has been saved until here. One batch holds all
// the writes and the balance query, and the results are judged after it has run.
void Allineamento::scrivi() {
  sect.step(QStringLiteral("Sect. GestPNota1() - Writing registration ..."));
  QVector<qlonglong> via;
  // These point into L, which must not grow or shrink until the JSON has been built.
  QVector<const RigaPN*> cambiate, aggiunte;
  for (RigaPN& l : L) {
    l.imposta(tondo(l.valore()));
    // A line with an SQZ is already stored and is deleted or updated. One without is inserted, or
    // simply dropped if it was cancelled.
    if (l.sqz > 0 && l.cancellata) via << l.sqz;
    else if (l.sqz > 0) cambiate << &l;
    else if (!l.cancellata) aggiunte << &l;
  }
  const qlonglong nr = out.numReg;
  db::Batch scritture(cn);
  // The VAT rows replaced, the lines deleted, changed and added: each only when every
  // record lock of the registration's rows was taken.
  const int iIva = ScriviBloccate(
      scritture, cn, catPN, QStringLiteral("tbRegIva") + aa, {QStringLiteral("SQZ")}, QStringLiteral("NUMREG = $1"),
      {QStringLiteral("tolte AS (DELETE FROM %1 WHERE NUMREG = $1 AND %2)").arg(tIva, kLibere),
       QStringLiteral("nuove AS (INSERT INTO %1 (NUMREG, IMPONIBILE, CODICE_IVA, IVA, DATAREG, REGIVA, PERC_IVA, PERC_IND, NOVIS) "
                      "SELECT $1, r.IMPONIBILE, r.CODICE_IVA, r.IVA, r.DATAREG, r.REGIVA, r.PERC_IVA, r.PERC_IND, r.NOVIS "
                      "FROM json_populate_recordset(NULL::%1, $2) WITH ORDINALITY AS r WHERE %2 ORDER BY r.ordinality)")
           .arg(tIva, kLibere)},
      {nr, QString::fromUtf8(QJsonDocument(righeIva).toJson(QJsonDocument::Compact))});
  const int iLinee = ScriviBloccate(
      scritture, cn, catPN, QStringLiteral("tbPNotaa") + aa, {QStringLiteral("SQZ")}, QStringLiteral("NUMREG = $1"),
      {QStringLiteral("tolte AS (DELETE FROM %1 WHERE NUMREG = $1 AND SQZ = ANY(CAST($2 AS integer[])) AND %2)").arg(tRighe, kLibere),
       QStringLiteral("cambiate AS (UPDATE %1 t SET NUMCONTO = v.NUMCONTO, DESCR1 = v.DESCR1, DESCR2 = v.DESCR2, "
                      "DAREAVERE = v.DAREAVERE, IMPORTO = v.IMPORTO, IMPORTO1 = v.IMPORTO1, NOTE = v.NOTE, PROFESS = v.PROFESS "
                      "FROM json_populate_recordset(NULL::%1, $3) v WHERE t.SQZ = v.SQZ AND t.NUMREG = $1 AND %2)")
           .arg(tRighe, kLibere),
       QStringLiteral("nuove AS (INSERT INTO %1 (NUMREG, NUMCONTO, DESCR1, DESCR2, DAREAVERE, IMPORTO, IMPORTO1, NOTE, PROFESS) "
                      "SELECT $1, r.NUMCONTO, r.DESCR1, r.DESCR2, r.DAREAVERE, r.IMPORTO, r.IMPORTO1, r.NOTE, r.PROFESS "
                      "FROM json_populate_recordset(NULL::%1, $4) WITH ORDINALITY AS r WHERE %2 ORDER BY r.ordinality)")
           .arg(tRighe, kLibere)},
      {nr, db::ArrayText(via), JsonRighe(cambiate, true), JsonRighe(aggiunte, false)});
  {
    QStringList sets;
    // The registration number is $1, so the first column of h is $2, and each placeholder is
    // numbered by the size of the list after its value is added.
    QVariantList pt{nr};
    for (auto it = h.constBegin(); it != h.constEnd(); ++it) {
      pt << it.value();
      sets << QStringLiteral("%1 = $%2").arg(db::SafeColumn(it.key())).arg(pt.size());
    }
    scritture.add(QStringLiteral("UPDATE %1 SET %2 WHERE NUMREG = $1").arg(tPN, sets.join(QStringLiteral(", "))), pt);
  }
  // Queued after the writes so that it sums the lines as they now stand.
  const int iQuadra = scritture.add(SqlQuadratura(ditta, aa), {nr});
  const std::vector<db::Result> w = scritture.run();
  // The locks are judged before the balance: where one was refused the rows were left alone, and
  // the balance would be that of the old lines.
  EsitoBlocco(cn, w[size_t(iIva)]);
  EsitoBlocco(cn, w[size_t(iLinee)]);

  GiudicaQuadratura(w[size_t(iQuadra)], ditta, documento);
}

void Allineamento::intrastat() {
  // An EU document's Intrastat rows follow its registration, replaced unasked.
  if (o.intrastat && Vero(campo(testa, "CEE")) && Vero(campo(testa, "ESTERO")) && intero(campo(testa, "CODCAUSINT")) != 0 &&
      conRighe) {
    sect.step(QStringLiteral("Sect. GestPNota1() - Intrastat ..."));
    IngressoGestIntra in;
    in.modo = 0;
    in.causale = causale;
    in.anno = aa;
    // Old rows are replaced without asking, so the only outcomes to handle are a refusal and a
    // failure.
    in.senzaDomande = true;
    EsitoPNota ei;
    if (GestIntra(cn, ditta, testa, righe, in, ei) != 0) {
      // A refusal keeps its own message number and text for the user; anything else is passed on
      // as the error it was.
      if (ei.rifiuto) throw RifiutoPNota{ei.numeroAvviso(0), ei.avvisi.value(0)};
      throw ei.errore.errore;
    }
    out.aggiungiAvvisi(ei);
  }
}

// The steps run in a fixed order, since each reads what the earlier ones left in the object. They
// report trouble by throwing, which EseguiPNota turns into the result in out.
int frmCtFV::GestPNota1(db::Connection& cn, const ContestoDitta& ditta, db::Recordset& testa, db::Recordset& righe,
                        OpzioniGestPNota1& o, EsitoPNota& out) {
  // Cleared first, so that nothing from an earlier attempt stays when the operation is run again
  // with the answers.
  out = EsitoPNota();
  return EseguiPNota(cn, QStringLiteral("Sect. GestPNota1()"), QStringLiteral("morvo_pnota1"), out,
                     [&](Sezione& sect, PuntoPNota& punto) {
                       Allineamento a(cn, ditta, testa, righe, o, out, sect, punto);
                       // leggi looks for the registration with what prepara worked out, so it runs
                       // only if prepara succeeds. A false from either is a success with no
                       // change.
                       if (!a.prepara() || !a.leggi()) {
                         out.nessunaModifica = true;
                         return 0;
                       }
                       a.gruppiIva();
                       a.aggiornaTesta();
                       a.righeConto();
                       a.importiRighe();
                       a.partite();
                       a.scrivi();
                       a.intrastat();
                       return 0;
                     });
}
