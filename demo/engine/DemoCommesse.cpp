// The job orders and production quotes of the demo, as the production office keeps them:
// made from the job-order window for their customers, their article rows from the line
// entry, their working rows from the work centres' sheets, their priced items typed in
// the grid, costed in both price modes (one at its recorded times, one offered in
// dollars), some done; the picking list of the carpentry job order; the production
// commitments of the open launch and load.
#include "demo/engine/DemoStorie.h"
#include "demo/engine/UtenteDemo.h"
#include "joborders/engine/MdListaPrel.h"
#include "joborders/engine/MdRigheComm.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/db/Pool.h"
#include "platform/sys/MorvoError.h"

using namespace morvo;

namespace demo {

namespace {

using namespace commesse;

Linea A(const char* codice, double quantita, double prezzo, double percentuale = 0) {
  Linea l;
  l.codice = QString::fromLatin1(codice);
  l.quantita = quantita;
  l.prezzo = prezzo;
  l.sconto = percentuale;
  return l;
}

Lavorazione L(long centro, const char* descrizione, double ore, double costo, long operatore = 0) {
  Lavorazione l;
  l.centro = centro;
  l.descrizione = QString::fromUtf8(descrizione);
  l.ore = ore;
  l.costo = costo;
  l.operatore = operatore;
  return l;
}

// The markup (or first discount) typed on a row.
void percentuale(UtenteDemo& u, const DocComm& d, qlonglong sqz, double p) { u.cellaComm(d, sqz, cScontoRicarico, p); }

// A working row at the cost of its sheet, with the markup typed.
qlonglong lavoro(UtenteDemo& u, const DocComm& d, const Lavorazione& l, double markup) {
  const qlonglong sqz = u.lavorazioneComm(d, l);
  if (markup != 0) percentuale(u, d, sqz, markup);
  return sqz;
}

// A priced item of its unit, with the markup typed.
qlonglong voce(UtenteDemo& u, const DocComm& d, const char* descrizione, const char* unita, double quantita, double prezzo,
               double markup = 0) {
  const qlonglong sqz = u.voceComm(d, QString::fromUtf8(descrizione), quantita, prezzo);
  u.dettaglioComm(d, sqz, {{"UNITA_MIS1", QString::fromLatin1(unita)}});
  if (markup != 0) percentuale(u, d, sqz, markup);
  return sqz;
}

// An article row at the cost the line entry proposes (its stock's), the sale price
// typed (the markup computed back).
qlonglong venduto(UtenteDemo& u, const DocComm& d, const char* codice, double quantita, double prezzo) {
  Linea l;
  l.codice = QString::fromLatin1(codice);
  l.quantita = quantita;
  const qlonglong sqz = u.articoloComm(d, l);
  u.cellaComm(d, sqz, cUnitario, prezzo);
  return sqz;
}

// The markup mode of the card ("Ricarico"), which the customers' discount mode would not give.
const QVariantMap kRicarico{{"RICARSCON", 0}};

QVariantMap con(QVariantMap a, const QVariantMap& b) {
  for (auto i = b.constBegin(); i != b.constEnd(); ++i) a.insert(i.key(), i.value());
  return a;
}

// The picking list of the carpentry job order: drawings, dimensions and specific
// weights; rows of two suppliers (steel plates and tubes, bolts), a row available from
// stock and an excluded one; a bracket with a bill of materials (for the request for
// quotation); work centres 1 and 5 with the times and costs recorded; the notes.
void ListaPrelievo(UtenteDemo& u, const DocComm& c) {
  const listaprel::Tabelle t = listaprel::TabelleDi(c.anno);
  auto cn = db::Acquire(u.ditta().catalogo(Db::Commesse).info());
  const int dec = u.ditta().NumDec;
  const struct Riga {
    const char* disegno;
    const char* posizione;
    const char* voce;
    double pezzi;
    const char* codice;
    const char* descrizione;
    const char* materiale;
    double a, b, c, peso, costo;
    int tipo;
    const char* fornitore;
    int disp, escl;
    int c1;
    double t1, k1;
    int c2;
    double t2, k2;
    const char* percorso;
  } righe[] = {
      {"TAV-101", "1", "A1", 4, "MP-LAM-S235-3", nullptr, "S235JR sp. 3", 1000, 500, 3, 7.85, 1.1, 1, "F001", 0, 0, 1, 2.5, 95, 5, 1.5, 63,
       "\\DISEGNI\\TAV-101.DWG"},
      {"TAV-101", "2", "A2", 8, "MP-TUBO-40X40", nullptr, "Tubo 40x40 sp. 2", 1200, 0, 0, 0, 4.2, 1, "F003", 0, 0, 1, 1, 38, 0, 0, 0,
       "\\DISEGNI\\TAV-101.DWG"},
      {"TAV-102", "1", "B1", 36, "PF-RULLO-D60", nullptr, nullptr, 0, 0, 0, 0, 18, 2, "F001", 1, 0, 0, 0, 0, 0, 0, 0,
       "\\DISEGNI\\TAV-102.DWG"},
      {"TAV-102", "2", "B2", 12, "PF-STAFFA-90", nullptr, "Staffa a disegno", 0, 0, 0, 0, 6.5, 2, "F001", 0, 0, 5, 0.8, 33.6, 0, 0, 0,
       "\\DISEGNI\\TAV-102.DWG"},
      {"TAV-103", "1", "C1", 100, nullptr, "BULLONI M10X30 ZINCATI", nullptr, 0, 0, 0, 0, 0.12, 2, "F005", 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
      {"TAV-103", "2", "C2", 2, "MP-LAM-S235-3", nullptr, "Ritaglio scartato", 300, 200, 3, 7.85, 1.1, 1, "F001", 0, 1, 0, 0, 0, 0, 0, 0,
       nullptr}};
  const auto cella = [&](qlonglong sqz, int colonna, const QString& testo) {
    if (!listaprel::SalvaCella(*cn, t, sqz, colonna, testo, 0, dec))
      throw MorvoError(E_FAIL, QStringLiteral("demo"), QStringLiteral("The picking list refused '%1' in column %2.").arg(testo).arg(colonna));
  };
  const auto numero = [](double v) { return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); };
  for (const Riga& r : righe) {
    listaprel::NuovaRiga n;
    n.numeroDoc = c.numeroDoc;
    n.unita = QStringLiteral("mm");
    n.tipo = r.tipo;
    const qlonglong sqz = listaprel::CreaRiga(*cn, t, n);
    cella(sqz, listaprel::cDisegno, QString::fromLatin1(r.disegno));
    cella(sqz, listaprel::cPosizione, QString::fromLatin1(r.posizione));
    listaprel::ImpostaRiga(*cn, t, sqz, QStringLiteral("POSIZIONE1"), QString::fromLatin1(r.voce));
    listaprel::ImpostaRiga(*cn, t, sqz, QStringLiteral("DISEGNATORE"), QStringLiteral("ING. FERRARI"));
    if (r.codice) {
      // The article chosen in the line entry.
      const db::Result a = db::Acquire(u.ditta().catalogo(Db::Articoli).info())
                               ->execute(QStringLiteral("SELECT NUMERO, CODICE, DESCRIZION, UNITA_MIS1, DIST FROM tbArticoli WHERE CODICE = $1"),
                                         {QString::fromLatin1(r.codice)});
      for (const char* f : {"NUMERO", "CODICE", "DESCRIZION", "UNITA_MIS1", "DIST"})
        listaprel::ImpostaRiga(*cn, t, sqz, QLatin1String(f), a.value(0, a.column(QLatin1String(f))));
    } else {
      cella(sqz, listaprel::cDescrizione, QString::fromLatin1(r.descrizione));
      cella(sqz, listaprel::cUnita, QStringLiteral("NR"));
    }
    if (r.materiale) listaprel::ImpostaRiga(*cn, t, sqz, QStringLiteral("NOTE"), QString::fromUtf8(r.materiale));
    listaprel::ImpostaRiga(*cn, t, sqz, QStringLiteral("PESOSP"), r.peso);
    // The quantity follows the pieces and dimensions (the pieces without them).
    cella(sqz, listaprel::cPezzi, numero(r.pezzi));
    if (r.a > 0) cella(sqz, listaprel::cA, numero(r.a));
    if (r.b > 0) cella(sqz, listaprel::cB, numero(r.b));
    if (r.c > 0) cella(sqz, listaprel::cC, numero(r.c));
    cella(sqz, listaprel::cCostoUnit, numero(r.costo));
    listaprel::ImpostaRiga(*cn, t, sqz, QStringLiteral("CODICE_CF"), u.fornitore(QString::fromLatin1(r.fornitore)));
    listaprel::ImpostaRiga(*cn, t, sqz, QStringLiteral("DISP"), r.disp);
    listaprel::ImpostaRiga(*cn, t, sqz, QStringLiteral("ESCL"), r.escl);
    if (r.c1) {
      listaprel::ImpostaRiga(*cn, t, sqz, QStringLiteral("CODCENTROC1"), r.c1);
      listaprel::ImpostaRiga(*cn, t, sqz, QStringLiteral("TEMPOCNS1"), r.t1);
      listaprel::ImpostaRiga(*cn, t, sqz, QStringLiteral("COSTOCNS1"), r.k1);
    }
    if (r.c2) {
      listaprel::ImpostaRiga(*cn, t, sqz, QStringLiteral("CODCENTROC2"), r.c2);
      listaprel::ImpostaRiga(*cn, t, sqz, QStringLiteral("TEMPOCNS2"), r.t2);
      listaprel::ImpostaRiga(*cn, t, sqz, QStringLiteral("COSTOCNS2"), r.k2);
    }
    if (r.percorso) {
      listaprel::ImpostaRiga(*cn, t, sqz, QStringLiteral("RETE"), QStringLiteral("Z:"));
      listaprel::ImpostaRiga(*cn, t, sqz, QStringLiteral("PATHH"), QString::fromLatin1(r.percorso));
    }
  }
  listaprel::ScriviNote(*cn, t, listaprel::RecordNote(*cn, t, c.numeroDoc), QStringLiteral("Verniciatura a polvere RAL 5015 dopo il montaggio."));
  u.annota(QStringLiteral("  picking list of job order %1").arg(c.numeroDoc));
}

}  // namespace

void ImpegniDiProduzione(UtenteDemo& u) {
  // Launch 2 (60 supports to stock) and load 2 (the two frames of order 4) commit the
  // components of their products from the 22nd of January.
  u.giorno(QStringLiteral("220126"));
  u.impegniProduzione(5, 2, 0, QStringLiteral("PF-SUPP-UCP204"), 60);
  u.impegniProduzione(2, 2, 4, QStringLiteral("PF-TELAIO-MAC"), 2);
  // Launch 3 (five folded sheets for the frames) commits its flanges and sheet from the
  // 25th of May.
  u.giorno(QStringLiteral("250526"));
  u.impegniProduzione(5, 3, 0, QStringLiteral("SL-LAMIERA-PIEG"), 5);
}

void CommesseEPreventivi(UtenteDemo& u) {
  const auto cliente = [&](const char* c) { return u.cliente(QString::fromLatin1(c)); };
  const QString gruppo = u.valore(Db::Varie, QStringLiteral("SELECT TIPO FROM tbGrpMrc ORDER BY CODICE_MRC LIMIT 1")).toString();
  const QVariant codiceGruppo = u.valore(Db::Varie, QStringLiteral("SELECT CODICE_MRC FROM tbGrpMrc ORDER BY CODICE_MRC LIMIT 1"));

  // The year before: a shelving done in November.
  u.giorno(QStringLiteral("101125"));
  {
    const DocComm c = u.creaCommessa(false, 1, cliente("C003"), con(kRicarico, {{"DATACONS", "201225"}, {"DESCRIZIONE", "SCAFFALATURA MAGAZZINO RICAMBI"}}));
    u.articoloComm(c, A("MP-TUBO-40X40", 80, 4.2, 30));
    lavoro(u, c, L(5, "SALDATURA MONTANTI", 10, 42), 30);
    u.calcolaComm(c);
    u.evasoComm(c);
  }

  // 2026.
  u.giorno(QStringLiteral("090126"));
  {
    // The handling plant of line 2: its frame to produce, its sundry costs of assembly.
    const DocComm c = u.creaCommessa(false, 1, cliente("C003"),
                                     {{"DATACONS", "270326"}, {"CODPROD", "PF-TELAIO-MAC"},
                                      {"DESPROD", u.valore(Db::Articoli, QStringLiteral("SELECT DESCRIZION FROM tbArticoli WHERE CODICE = 'PF-TELAIO-MAC'"))},
                                      {"QTAPROD", 2}, {"NOTE", "IMPIANTO DI MOVIMENTAZIONE LINEA 2"},
                                      // its sundry costs' total (the sheet's rows are demo rows of schema/demo/dopo/)
                                      {"COSTIVARI", 1700}});
    u.calcolaComm(c);
  }
  u.giorno(QStringLiteral("120126"));
  {
    const DocComm c = u.creaCommessa(false, 2, cliente("C001"),
                                     con(kRicarico, {{"DATACONS", "300326"}, {"DESCRIZIONE", "CARPENTERIA PER LINEA DI VERNICIATURA"}, {"CODDES", "CARP-01"},
                                                     {"CODICE_MRC", codiceGruppo}, {"GRUPPO_MRC", gruppo}, {"CODICE_TC", 1},
                                                     {"RESPUFFTEC", "ING. FERRARI"}, {"DATARUF", "150126"}, {"RESPPROD", "P. BONETTI"},
                                                     {"DATARP", "160126"}}));
    u.articoloComm(c, A("MP-LAM-S235-3", 420, 1.1, 30));
    u.articoloComm(c, A("MP-TUBO-40X40", 60, 4.2, 30));
    lavoro(u, c, L(1, "TAGLIO E PIEGATURA", 12, 38), 30);
    lavoro(u, c, L(5, "SALDATURA TELAIO", 20, 42), 30);
    voce(u, c, "TRASPORTO E MONTAGGIO", "NR", 1, 650, 30);
    u.calcolaComm(c);
    ListaPrelievo(u, c);
  }
  // Three trolleys made, their workings at three centres (the second was not painted).
  const auto carrello = [&](long n, const char* data, const char* cons, const char* cli, const char* descr, double lamiera,
                            double laser, long opLaser, double saldatura, double vernice, double medio, double vari) {
    u.giorno(QString::fromLatin1(data));
    const DocComm c = u.creaCommessa(false, n, cliente(cli),
                                     con(kRicarico, {{"DATACONS", cons}, {"DESCRIZIONE", descr}, {"CALCQTA1", 1}, {"QTAPROD", 1},
                                                     {"CODPROD", "PF-CARRELLO-300"},
                                                     {"DESPROD", u.valore(Db::Articoli, QStringLiteral("SELECT DESCRIZION FROM tbArticoli WHERE CODICE = 'PF-CARRELLO-300'"))},
                                                     {"NUMPROD", u.articolo(QStringLiteral("PF-CARRELLO-300"))}, {"COSTOMEDIO", medio},
                                                     {"COSTIVARI", vari}}));
    u.articoloComm(c, A("MP-LAM-S235-3", lamiera, 1.1, 30));
    const qlonglong l1 = lavoro(u, c, L(1, "TAGLIO LASER", laser, 85, opLaser), 20);
    const qlonglong l2 = lavoro(u, c, L(3, "SALDATURA", saldatura, 48, 3), 20);
    u.dettaglioComm(c, l1, {{"QTAARTLAV", 1}});
    u.dettaglioComm(c, l2, {{"QTAARTLAV", 1}});
    if (vernice > 0) u.dettaglioComm(c, lavoro(u, c, L(4, "VERNICIATURA", vernice, 12), 20), {{"QTAARTLAV", 1}});
    u.calcolaComm(c);
    u.evasoComm(c);
  };
  carrello(8, "120126", "300126", "C001", "CARRELLO PORTAPEZZI LOTTO 1", 95, 1.5, 1, 4, 6, 120, 35);
  u.giorno(QStringLiteral("020226"));
  {
    const DocComm c = u.creaCommessa(false, 3, cliente("C002"),
                                     con(kRicarico, {{"DATACONS", "150226"}, {"DESCRIZIONE", "RIPARAZIONE TELAIO MACCHINA"}, {"CODDES", "RIP-07"},
                                                     {"CODICE_TC", 4}}));
    u.articoloComm(c, A("PF-RULLO-D60", 4, 18, 30));
    lavoro(u, c, L(5, "RIPRISTINO SALDATURE", 6, 42), 30);
    u.calcolaComm(c);
    u.evasoComm(c);
  }
  carrello(9, "030226", "200226", "C002", "CARRELLO PORTAPEZZI LOTTO 2", 90, 2, 1, 5, 0, 100, 0);
  u.giorno(QStringLiteral("180226"));
  {
    const DocComm c = u.creaCommessa(false, 4, cliente("C004"), con(kRicarico, {{"DATACONS", "200426"}, {"DESCRIZIONE", "FORNITURA RULLIERE"}}));
    u.articoloComm(c, A("PF-RULLO-D60", 36, 18, 30));
    voce(u, c, "COLLAUDO IN SEDE CLIENTE", "NR", 1, 300, 30);
    u.calcolaComm(c);
  }
  DocComm piegature;
  {
    // The bending of brackets and sheets, each line priced by a production sheet.
    const DocComm c = piegature = u.creaCommessa(false, 11, cliente("C001"), {{"DATACONS", "200426"}, {"DESCRIZIONE", "PIEGATURE STAFFE E LAMIERE"}});
    Lavorazione staffe = L(2, "PIEGATURA STAFFE", 500, 60);
    staffe.articolo = QStringLiteral("PF-STAFFA-90");
    Lavorazione lamiere = L(2, "PIEGATURA LAMIERE", 100, 60);
    lamiere.articolo = QStringLiteral("SL-LAMIERA-PIEG");
    u.dettaglioComm(c, u.lavorazioneComm(c, staffe), {{"RIFSP", 1}});
    u.dettaglioComm(c, u.lavorazioneComm(c, lamiere), {{"RIFSP", 3}});
    u.calcolaComm(c);
  }

  // March: the costing of three offers, one in dollars; the third trolley.
  u.giorno(QStringLiteral("020326"));
  {
    // By discounts on the list prices, with the final offer: 15 % markup, 3 % discount.
    const DocComm c = u.creaCommessa(false, 5, cliente("C005"),
                                     {{"DATACONS", "300426"}, {"DESCRIZIONE", "STRUTTURA PORTANTE PER NASTRO"}, {"RICARSCON", 1}, {"CALCOF", 1},
                                      {"RICARICO", 15}, {"SCONTO1", 3}, {"CALCQTA1", 1}, {"QTAPROD", 1}});
    const qlonglong tubo = u.articoloComm(c, A("MP-TUBO-60X30", 48, 6.4, 10));
    u.cellaComm(c, tubo, cSconto2, 5.0);
    u.articoloComm(c, A("MP-LAM-S235-5", 310, 1.55, 8));
    lavoro(u, c, L(1, "TAGLIO LASER", 6, 85, 1), 0);
    lavoro(u, c, L(3, "SALDATURA", 14, 48, 3), 5);
    voce(u, c, "ZINCATURA A CALDO PRESSO TERZI", "NR", 1, 420);
    voce(u, c, "CONSEGNA FRANCO CANTIERE", "", 1, 0);
    u.calcolaComm(c);
  }
  carrello(10, "020326", "100326", "C001", "CARRELLO PORTAPEZZI LOTTO 3", 100, 1, 2, 3.5, 6.5, 140, 20);
  {
    // The bracket supports to invoice: a job order priced at its sale prices, its notes
    // and product data for the fulfilment.
    const DocComm c = u.creaCommessa(
        false, 12, cliente("C005"),
        con(kRicarico, {{"DATACONS", "200326"}, {"DESCRIZIONE", "STAFFE DI FISSAGGIO NASTRO"}, {"PREVENTIVO", 1850}, {"DESPROD", "STAFFA DI FISSAGGIO"},
                        {"MATRICOLA", "MT-2026-0003"}, {"RIFORD", "ORD. 118/26"},
                        {"ANNOTAZ1", "Fornitura completa di montaggio in sede.\nConsegna franco destino."},
                        {"CODICE_PAG", u.valore(Db::Clienti, QStringLiteral("SELECT CODICE_PAG FROM tbClienti WHERE CODICEPLUS = 'C005'"))}}));
    venduto(u, c, "PF-STAFFA-90", 40, 6.5);
    venduto(u, c, "CM-VITE-M8X25", 160, 0.25);
    const qlonglong montaggio = u.lavorazioneComm(c, L(5, "MONTAGGIO IN SEDE CLIENTE", 16, 38));
    u.cellaComm(c, montaggio, cUnitario, 55.0);
    u.calcolaComm(c);
  }
  const auto lotto = [&](long n, const char* data, int k) {
    u.giorno(QString::fromLatin1(data));
    const DocComm c = u.creaCommessa(
        false, n, cliente("C004"),
        con(kRicarico, {{"DATACONS", "250326"}, {"DESCRIZIONE", QStringLiteral("STAFFE PER TELAI - LOTTO %1").arg(k)}, {"PREVENTIVO", 420},
                        {"ANNOTAZ1", QStringLiteral("Lotto %1 di 3.").arg(k)},
                        {"CODICE_PAG", u.valore(Db::Clienti, QStringLiteral("SELECT CODICE_PAG FROM tbClienti WHERE CODICEPLUS = 'C004'"))}}));
    venduto(u, c, "PF-STAFFA-90", 20, 6.5);
    u.calcolaComm(c);
  };
  lotto(13, "030326", 1);
  lotto(14, "040326", 2);
  u.giorno(QStringLiteral("050326"));
  {
    // At its actual costs: the hours and costs recorded against its workings.
    const DocComm c = u.creaCommessa(false, 6, cliente("C006"),
                                     con(kRicarico, {{"DATACONS", "150426"}, {"DESCRIZIONE", "MANUTENZIONE STRAORDINARIA PRESSA"}, {"PREVCONS", 1},
                                                     {"CALCQTA1", 1}, {"QTAPROD", 1}}));
    u.articoloComm(c, A("PF-SUPP-UCP204", 4, 8.94, 30));
    u.dettaglioComm(c, lavoro(u, c, L(5, "MONTAGGIO", 10, 38, 4), 30), {{"TEMPOCNS", 12.5}, {"COSTOCNS", 475}});
    u.dettaglioComm(c, lavoro(u, c, L(6, "COLLAUDO", 3, 40, 5), 30), {{"TEMPOCNS", 2.5}, {"COSTOCNS", 100}});
    voce(u, c, "SMONTAGGIO E PULIZIA GUIDE", "NR", 1, 150);
    u.calcolaComm(c);
  }
  lotto(15, "050326", 3);
  {
    const DocComm c = u.creaCommessa(
        false, 16, cliente("C003"),
        con(kRicarico, {{"DATACONS", "300326"}, {"DESCRIZIONE", "TUBI TAGLIATI A MISURA"}, {"PREVENTIVO", 260},
                        {"CODICE_PAG", u.valore(Db::Clienti, QStringLiteral("SELECT CODICE_PAG FROM tbClienti WHERE CODICEPLUS = 'C003'"))}}));
    venduto(u, c, "MP-TUBO-40X40", 30, 6.9);
    u.calcolaComm(c);
  }
  {
    const DocComm p = u.creaCommessa(true, 1, cliente("C001"),
                                     con(kRicarico, {{"DATACONS", "300426"}, {"DESCRIZIONE", "PREVENTIVO NASTRO TRASPORTATORE"}}));
    u.articoloComm(p, A("PF-RULLO-D60", 20, 18, 30));
    lavoro(u, p, L(3, "MONTAGGIO NASTRO", 16, 40), 30);
    u.calcolaComm(p);
  }
  u.giorno(QStringLiteral("060326"));
  {
    // For a customer abroad, offered in US dollars: 12 % markup on the final offer.
    const DocComm c = u.creaCommessa(false, 7, cliente("C007"),
                                     con(kRicarico, {{"DATACONS", "200526"}, {"DESCRIZIONE", "TELAIO MACCHINA PER CLIENTE ESTERO"}, {"VALUTA", "USD"},
                                                     {"CAMBIO", 1.08}, {"CALCOF", 1}, {"RICARICO", 12}, {"CALCQTA1", 1}, {"QTAPROD", 1}}));
    u.articoloComm(c, A("MP-TUBO-40X40", 90, 4.2, 25));
    lavoro(u, c, L(3, "SALDATURA", 30, 48, 3), 25);
    lavoro(u, c, L(4, "VERNICIATURA", 18, 12), 25);
    voce(u, c, "IMBALLO IN CASSA PER SPEDIZIONE", "NR", 1, 260, 10);
    u.calcolaComm(c);
  }
  {
    const DocComm p = u.creaCommessa(true, 3, cliente("C005"),
                                     con(kRicarico, {{"DATACONS", "300426"}, {"DESCRIZIONE", "PREVENTIVO SUPPORTI MOTORE"},
                                                     {"CODICE_PAG", u.valore(Db::Clienti, QStringLiteral("SELECT CODICE_PAG FROM tbClienti WHERE CODICEPLUS = 'C005'"))}}));
    // A bracket the catalogue does not hold yet: a priced item at its cost, its price typed.
    u.cellaComm(p, voce(u, p, "STAFFA RINFORZATA 120 MM", "NR", 25, 4.8), cUnitario, 13.0);
    const qlonglong saldatura = u.lavorazioneComm(p, L(3, "SALDATURA SUPPORTI", 4, 42));
    u.cellaComm(p, saldatura, cUnitario, 55.0);
    u.calcolaComm(p);
  }
  u.giorno(QStringLiteral("100326"));
  {
    // The quote of a trolley, its hours to come from the averages of the three made.
    const DocComm p = u.creaCommessa(true, 2, cliente("C001"),
                                     con(kRicarico, {{"DATACONS", "300426"}, {"DESCRIZIONE", "PREVENTIVO CARRELLI PORTAPEZZI"}, {"CALCQTA1", 1},
                                                     {"QTAPROD", 1}, {"CODPROD", "PF-CARRELLO-300"},
                                                     {"DESPROD", u.valore(Db::Articoli, QStringLiteral("SELECT DESCRIZION FROM tbArticoli WHERE CODICE = 'PF-CARRELLO-300'"))},
                                                     {"NUMPROD", u.articolo(QStringLiteral("PF-CARRELLO-300"))}}));
    u.articoloComm(p, A("MP-LAM-S235-3", 95, 1.1, 20));
    lavoro(u, p, L(1, "TAGLIO LASER", 1, 85), 20);
    lavoro(u, p, L(3, "SALDATURA", 1, 48), 20);
    lavoro(u, p, L(4, "VERNICIATURA", 1, 12), 20);
    u.calcolaComm(p);
  }
  // The open time record of week 12: 8 hours of the bending centre over the two
  // bending lines, to be shared out by their production sheets.
  u.giorno(QStringLiteral("200326"));
  u.tempoComm({{"DESCRIZIONE", "PIEGATURE SETTIMANA 12"}, {"CODICE_CC", 2},
               {"DESCRIZ_CC", u.valore(Db::Articoli, QStringLiteral("SELECT DESCRIZION FROM tbCC WHERE CODICE = 2"))}, {"TEMPOTOT", 8},
               {"RIFPROD", "SETT. 12"}, {"DATACONS", "200426"}},
              piegature, 2);
  // The next job order and quote of the year take the numbers after the demo's.
  for (const char* t : {"tbCom26", "tbPrv26", "tbCom25"}) {
    const QString tabella = QString::fromLatin1(t);
    u.prossimoNumero(Db::Commesse, tabella, QStringLiteral("NUMERO_DOC"),
                     long(u.valore(Db::Commesse, QStringLiteral("SELECT COALESCE(max(NUMERO_DOC), 0) + 1 FROM %1").arg(tabella)).toLongLong()));
  }
}

}  // namespace demo
