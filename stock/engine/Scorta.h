#pragma once
// The stock an operation works on, kept in memory for its transaction: the counters,
// layers and detail rows of the articles it touches, read and locked per table in
// one round trip when an article is first needed (or for a whole document at once),
// changed in memory, and written back with one statement per table and kind of
// change when the connection needs them on the server (before a statement that
// reads or changes those tables, before the commit). The engines' walks over the
// layers are unchanged: they see through mg::Strati and the functions of MdStrati.h
// the rows they would have read, one change after the other.
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QVector>
#include <memory>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "stock/engine/MdStrati.h"

namespace morvo::db {
class Recordset;
}

namespace mg {

// Row `riga` of a result as a record of its own, kept on the client (it is only read),
// with `cambi` (columns by name) put in place of what was read.
std::shared_ptr<morvo::db::Recordset> RecordDi(const morvo::db::Result& r, int riga, const QVariantMap& cambi = {});

// A quantity rounded as the server rounds a double cast to numeric: at its fifteen
// significant digits, then half away from zero at `decimali`.
double TondoServer(double q, int decimali);

class Scorta : public morvo::db::Deferred {
 public:
  // The stock of the connection's open transaction (made on first use); null
  // outside a transaction.
  static Scorta* Di(morvo::db::Connection& cn);

  // The articles read and locked, those not yet read in one round trip, in article
  // order (the order every engine locks in).
  // `colonne` (a select list) reads only those columns of the master rows, for an
  // engine that needs no more (the reversal): Articolo gives such a row only to a
  // caller that asks for no more either, and reads the whole row for any other.
  // With `blocca`, the articles' record locks (BloccaArticoli) taken in the same
  // round trip.
  // `insieme` are further reads sent in the same round trip (after the rest), their
  // rows given in `letture`, one each; run alone when nothing is left to read.
  void Carica(const Magazzino& m, QVector<qlonglong> numeri, const QString& colonne = QString(), bool blocca = false,
              const QVector<QPair<QString, QVariantList>>& insieme = {}, std::vector<morvo::db::Result>* letture = nullptr);

  // `quante` SQZ numbers of table `tabella` ("schema.table") wanted in advance: taken
  // in the next round trip Carica makes, or with the first number asked for any table,
  // all in one statement. A document sizes them from its lines.
  void Prenota(const QString& tabella, int quante);
  // Numbers taken ahead in an earlier transaction and not used (`avanzati`, by table as
  // Prenota names them): those wanted are taken from there first, and a table that has
  // too few takes at least `scorta` more at once. Avanzi gives back what is left.
  void UsaAvanzi(QHash<QString, QVector<qlonglong>>* avanzati, int scorta);
  void Avanzi();

  // The article of each code (the first by number when several share it) that has a
  // counter row in the warehouse, 0 for none: those not yet asked for read in one
  // statement.
  QVector<qlonglong> NumeriDi(const Magazzino& m, const QStringList& codici);

  // The counters of the article (read and locked first).
  Contatori ContatoriDi(const Magazzino& m, qlonglong numero);
  void Cambia(const Magazzino& m, qlonglong numero, const Variazione& v);
  // The article's master row as read in this transaction (all its columns); null
  // when the article has no counter row in the warehouse.
  std::shared_ptr<morvo::db::Recordset> Articolo(const Magazzino& m, qlonglong numero, bool bastaRidotto = false);

  // The layers of the article that pass the filter, in SQZ order; those a window
  // holds are waited for or refused as they are met.
  QVector<Strato> StratiDi(const Magazzino& m, qlonglong numero, const FiltroStrati& filtro);
  void SalvaStrato(const Magazzino& m, const Strato& s);
  // Written at once, the database giving its SQZ; inside a Lotto kept with the
  // rest, its SQZ taken in advance.
  Strato AggiungiStrato(const Magazzino& m, Strato s);
  // Columns of the article's master row changed (kept and written with the rest).
  void CambiaArticolo(const Magazzino& m, qlonglong numero, const QVariantMap& colonne);
  void EliminaStrato(const Magazzino& m, qlonglong numero, qlonglong sqz);

  // A detail row of the layer, kind and order document changed by a signed
  // quantity: created when missing and the quantity is positive (or whatever its
  // sign, `sempre`), deleted when it reaches 0.
  void CambiaDettaglio(const Magazzino& m, qlonglong numero, qlonglong sqz, const QString& tipo, qlonglong riford,
                       const QDateTime& dataNuova, double quantita, bool sempre);
  struct Dett {
    qlonglong sqz1 = 0;  // the row's number; above kNuova a row not yet written
    qlonglong numero = 0, sqz = 0, riford = 0;
    QString tipo;
    QDateTime data;
    double quantita = 0;
    bool libera = true;  // its record lock was free when read
  };
  // The detail rows of the article's layers of kind `tipo` (and of document
  // `riford` when > 0), ordered by SQZ1.
  QVector<Dett> Dettagli(const Magazzino& m, qlonglong numero, const QString& tipo, qlonglong riford);
  // Whether the layer is one of the article's as read here.
  bool Conosce(const Magazzino& m, qlonglong numero, qlonglong sqz);
  // The articles whose record lock this transaction has taken.
  bool ArticoloBloccato(const Magazzino& m, qlonglong numero) const { return bloccati_.contains(m.articoli + QLatin1Char('|') + QString::number(numero)); }
  void SegnaBloccato(const Magazzino& m, qlonglong numero) { bloccati_.insert(m.articoli + QLatin1Char('|') + QString::number(numero)); }

  // The release of an order's reduction records (CediRiduzioni), kept and written
  // with the rest in one statement a warehouse: a posting releases one a line.
  void CediRiduzione(const Magazzino& m, qlonglong numero, const QString& tipo, qlonglong riford, double quantita);

  // A document row added or changed, kept to be written with the others of its
  // table; an added row gets its SQZ when it has none, from numbers taken for the
  // table in advance (`attese` at a time).
  void CambiaRiga(morvo::db::Recordset::Change& c, int attese);

  // The rows added to a recordset a Lotto writes (Lotto::righe), built by field number:
  // the table, its columns and the fields of the names an engine writes found once
  // for all the rows.
  struct Tracciato {
    morvo::db::Recordset* righe = nullptr;
    int attese = 0;
    bool letto = false, ok = false;
    QString tabella;                // as a statement names it
    QStringList colonne;            // the table's column of each field; empty: another's
    QHash<QString, QString> tipi;
    int campoSqz = -1;
    // the fields of a list of names an engine spells out, by where the list lies
    QHash<const void*, QVector<int>> campi;
    // the columns written for each set of fields given (the rows of a document share a few)
    QHash<QVector<int>, QStringList> liste;
  };
  // The tracciato of `righe` when its added rows are kept in the stock of the
  // connection's transaction, else null (they go through the recordset).
  static Tracciato* TracciatoDi(morvo::db::Connection& cn, const morvo::db::Recordset& righe);
  // The fields of `nomi` (n names) in the tracciato's recordset, -1 for a name it lacks.
  static const QVector<int>& Campi(Tracciato& t, const char* const* nomi, int n);
  // A row added with `valori` (one a field of the recordset) in the fields `dati`: its
  // SQZ taken, the row put in the recordset (converted and checked as SetValue does, the
  // cursor on it) and kept to be written with the others. Gives its SQZ.
  qlonglong AggiungiRiga(Tracciato& t, QVector<QVariant> valori, QVector<bool> dati);

  // What is kept written, then `sql` run, in one round trip: a read of the rows kept
  // (the totals of a document's lines) that would otherwise wait for their writing.
  morvo::db::Result LeggiScritto(const QString& sql, const QVariantList& parametri);

  // Every statement sent beside the stock's own (outside an Own scope) has what is
  // kept written first, whatever it names; one that changes the stock's tables by name
  // also has what was read of them read again.
  Touch touches(const QByteArray& sql) const override;
  void flush(morvo::db::Connection& cn) override;
  void forget() override;
  bool pending() const override;

  static constexpr qlonglong kNuova = qlonglong(1) << 40;

 private:
  friend class Lotto;
  friend void Scrivi(morvo::db::Connection& cn);
  int lotti_ = 0;
  bool scritturaFallita_ = false;
  // Writes what is kept back now; on a failure nothing of it is kept.
  void scriviOra();
  std::weak_ptr<Scorta> self_;
  explicit Scorta(morvo::db::Connection& cn) : cn_(cn) {}
  struct StratoS {
    Strato s;
    bool libero = true;
    bool cambiato = false;
    bool nuovo = false;  // not written yet
  };
  // The master rows of one read, and the first record made of them: the records of
  // the others share its columns and the index of their names.
  struct Letti {
    std::shared_ptr<morvo::db::Result> righe;
    std::shared_ptr<morvo::db::Recordset> primo;
  };
  struct Voce {
    bool contatori = false;  // a counter row exists
    Contatori c;
    quint8 cambiati = 0;     // which counters changed (bits: Q O I P)
    QString carico, scarico;
    QVector<StratoS> strati;
    std::shared_ptr<morvo::db::Recordset> record;
    // The master row as Carica read it, made a record only when a line asks for it:
    // most postings never look at the article's columns.
    std::shared_ptr<Letti> letto;
    int rigaLetta = -1;
    bool recordDato = false;  // handed to a line already
    bool ridotto = false;     // the record holds only the columns Carica was asked for
    QVariantMap cambiArticolo;  // master columns changed, not written yet
  };
  struct DettS {
    Dett d;
    bool cambiata = false, tolta = false;
  };
  struct Deposito {
    Magazzino m;
    QHash<qlonglong, Voce> articoli;
    QVector<DettS> dettagli;
    QVector<qlonglong> stratiTolti;
    QHash<QString, qlonglong> codici;  // upper-case code -> article, 0 for none
    qlonglong ultimo = 0;  // the highest article whose counters this transaction locked
    struct Cessione {
      qlonglong numero = 0, riford = 0;
      QString tipo;
      double quantita = 0;
    };
    QVector<Cessione> cessioni;  // reduction records to release, in the order asked
  };
  Deposito& deposito(const Magazzino& m);
  Voce& articolo(const Magazzino& m, qlonglong numero);
  // flush, with a statement sent after the writes (`sql`, its rows in `letto`)
  void scrivi(morvo::db::Connection& cn, const QString* sql, const QVariantList& parametri, morvo::db::Result* letto);
  void leggiRecord(Deposito& d, qlonglong numero);
  // The record of a row Carica read, made when it is first needed.
  void inRecord(Voce& v);
  void liberaDettaglio(Deposito& d, DettS& r);

  morvo::db::Connection& cn_;
  QHash<QString, Deposito> depositi_;
  struct Riga {
    QString tabella;
    bool nuova = false;
    QStringList colonne;
    QVariantList valori;
    QStringList chiavi;
    QVariantList valoriChiave;
    QHash<QString, QString> tipi;  // the table's columns and their types, when known
  };
  QVector<Riga> righe_;
  std::vector<std::unique_ptr<Tracciato>> tracciati_;
  QHash<QString, int> indiceRighe_;
  QHash<QString, QVector<qlonglong>> sqzPronti_;  // by table, lower case, unquoted
  QHash<QString, QPair<QString, int>> prenotati_;  // wanted in advance, not taken yet: the name given, how many
  QHash<QString, QVector<qlonglong>>* avanzati_ = nullptr;  // an earlier transaction's, ascending
  int scortaSqz_ = 0;
  qlonglong prossimoSqz(const QString& tabella, int attese);
  // The statement that takes the numbers wanted (prenotati_ with `tabella`, `attese`),
  // and the numbers it gave put ready.
  QVariantList prenotazione(const QString& tabella, int attese, QStringList& tabelle);
  void pronti(const QStringList& tabelle, const morvo::db::Result& r);
  QSet<QString> bloccati_;
  qlonglong nuove_ = 0;
  mutable bool recordVecchi_ = false;  // a statement from elsewhere changed article master rows
};

// Writes what the stock keeps back, one statement per table, unless a Lotto holds
// it back: an engine calls it at the end of its work, so that a failure of the
// writing is its own.
void Scrivi(morvo::db::Connection& cn);

// Columns of an article's master row changed by a posting: kept with its stock inside
// a transaction, written at once outside one.
void CambiaArticolo(morvo::db::Connection& cn, const Magazzino& m, qlonglong numero, const QVariantMap& colonne);

// A whole document posted line after line (or several documents) inside one
// transaction: while it lives the engines leave their writes to it, and scrivi()
// sends them all at once; its lines take each article's master row as it was first
// read for it. Its articles can be read beforehand in one round trip
// (leggi), in article order, which also keeps two such postings from deadlocking.
class Lotto {
 public:
  explicit Lotto(morvo::db::Connection& cn);
  ~Lotto();
  Lotto(const Lotto&) = delete;
  Lotto& operator=(const Lotto&) = delete;
  void leggi(const Magazzino& m, const QVector<qlonglong>& numeri);
  // The same for the articles of the rows' codes, their record locks taken too (as a
  // document's reversal needs them): two round trips for the whole document.
  // `colonne` as Carica takes it.
  void leggiCodici(const Magazzino& m, const QStringList& codici, const QString& colonne = QString());
  // The rows the document's lines add to `righe` or change there are written with
  // the rest; added rows take their SQZ numbers in advance, `attese` at a time.
  void righe(const std::shared_ptr<morvo::db::Recordset>& righe, int attese);
  void righe(morvo::db::Recordset& righe, int attese);
  // SQZ numbers of a table wanted up front (Scorta::Prenota).
  void prenota(const QString& tabella, int quante);
  void scrivi();
  // Writing what was kept back failed, here or before a statement that needed it.
  bool scritturaFallita() const;

 private:
  morvo::db::Connection& cn_;
  std::shared_ptr<Scorta> scorta_;
  QVector<morvo::db::Recordset*> righe_;
};

}  // namespace mg
