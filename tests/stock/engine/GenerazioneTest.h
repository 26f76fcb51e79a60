#pragma once
// The fixture of the generation tests: customer orders built row by row, the
// commitment they hold on the stock, and the generation run on a connection of the
// article catalog as a fulfilment window runs it.
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

#include "platform/db/Connection.h"
#include "stock/engine/MovInvv.h"
#include "tests/stock/engine/MagazzinoTest.h"

class GenerazioneTest : public morvo::test::MagazzinoTest {
 protected:
  void SetUp() override {
    MagazzinoTest::SetUp();
    esegui("INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN) VALUES (5, 'VENDITA', 'S', 'C'), "
           "(3, 'CARICO DA FORNITORE', 'C', 'F'), (10, 'ORDINE CLIENTE', 'X', 'C') ON CONFLICT (CODICE_CAUS) DO UPDATE SET "
           "TIPOLOGIA = EXCLUDED.TIPOLOGIA, CLIENT_FORN = EXCLUDED.CLIENT_FORN");
  }
  // A customer order with one line per article: ordered, to deliver now, amount.
  struct Linea {
    long art;
    QString codice;
    double ordinata, evadere, importo;
  };
  int ordine(const QVector<Linea>& linee) {
    const int doc = int(admin->execute("INSERT INTO moviment.tbMovOC (NUMERO, DATA, DATACONS, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, "
                                       "CODICE_CF, RICARSCON) SELECT 7 + count(*), '150324', '300324', 25, 'X', 'C', 40, 0 "
                                       "FROM moviment.tbMovOC RETURNING NUMERO_DOC")
                            .value(0, 0)
                            .toInt());
    for (const Linea& l : linee) {
      admin->execute("INSERT INTO moviment.tbMovvOC (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, QUANTITA1, "
                     "PREZZ_ACQU, PREZZ_VEND, PREZZ_SCONT, CODICE_IVA, VALUTA) VALUES ($1, $2, $3, 'RIGA', 'PZ.', $4, $5, 6, $6, $7, 22, 1)",
                     {doc, qlonglong(l.art), l.codice, l.ordinata, l.evadere, l.importo, l.ordinata ? l.importo / l.ordinata : 0.0});
    }
    return doc;
  }
  // An article with stock 25 of which 10 committed to the order `doc`.
  long impegnato(const QString& code, int doc, double impegno = 10) {
    const long a = articolo(code);
    const qlonglong s = strato(a, morvo::test::St(25, 0, impegno, 6, 0));
    dettaglio(a, s, "C", doc, impegno);
    return a;
  }
  RichiestaGenerazione bolla(int doc) const {
    RichiestaGenerazione r;
    r.tabellaSorgente = "tbMovOC";
    r.numeroSorgente = doc;
    r.chiamante = "Ordini Cliente";
    r.tabellaDestinazione = "tbMov24";
    r.testa = {{"DATA", "150324"}, {"DATACONS", "150324"}, {"CODICE_CAUS", 5}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"CODICE_CF", 40}};
    r.modo = 2;
    r.codice = "12";
    return r;
  }
  // The goods-received note of the supplier order `doc` of supplier `fornitore`.
  RichiestaGenerazione ricevimento(int doc, int fornitore) const {
    RichiestaGenerazione r = bolla(doc);
    r.tabellaSorgente = "tbMovOF";
    r.chiamante = "Ordini Fornitore";
    r.testa = {{"DATA", "150324"}, {"DATACONS", "150324"}, {"CODICE_CAUS", 3}, {"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}, {"CODICE_CF", fornitore}};
    r.codice = "8";
    return r;
  }
  int genera(const RichiestaGenerazione& r, EsitoGenerazione& out) { return genera(r, out, ditta()); }
  int genera(const RichiestaGenerazione& r, EsitoGenerazione& out, const ContestoDitta& d) {
    std::unique_ptr<morvo::db::Connection> cn = connect(articoli);
    return GeneraDocumento(*cn, d, r, out);
  }
  QVariant sorgente(int doc, const QString& col) const {
    return valore(QString("SELECT %1 FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1 ORDER BY SQZ LIMIT 1").arg(col), {doc});
  }
};

