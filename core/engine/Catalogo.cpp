/*
 * Maps the program's databases to a file path and a catalog name, and opens connections from that
 * name. The factories end in a Catalogo built from path and name; schema(), info() and
 * connessione() then work from the name alone. Company databases take their folder from PathDitta,
 * shared ones from PathAltro.
 */
#include "core/engine/Catalogo.h"

#include "core/engine/Globals.h"
#include "core/engine/MdConn.h"
#include "platform/db/Pool.h"
#include "schema/Schema.h"

using namespace morvo;

namespace {
struct Voce {
  Db db;
  const char* file;
};
// A new Db value needs a row here: without one NomeFile returns an empty string and Di builds a
// path with no file name. A shared one must also be added to Condiviso.
constexpr Voce kVoci[] = {
    {Db::Articoli, "ARTICOLI"}, {Db::Moviment, "MOVIMENT"}, {Db::Bolle, "BOLLE"},         {Db::Fatture, "FATTURE"},
    {Db::Commesse, "COMMESSE"}, {Db::Produz, "PRODUZ"},     {Db::Clienti, "CLIENTI"},     {Db::Anni, "ANNI"},
    {Db::Contab, "CONTAB"},     {Db::ContabPN, "CONTABPN"}, {Db::Contratti, "CONTRATTI"}, {Db::XImpostaz, "XIMPOSTAZ"},
    {Db::Ditte, "DITTE"},       {Db::Dizionari, "DIZIONARI"}, {Db::Varie, "VARIE"},       {Db::DocTransf, "DOCTRANSF"},
};
}  // namespace

QString NomeFile(Db db) {
  for (const Voce& v : kVoci)
    if (v.db == db) return QString::fromLatin1(v.file);
  return QString();
}

bool Condiviso(Db db) { return db == Db::Ditte || db == Db::Dizionari || db == Db::Varie || db == Db::DocTransf; }

// The folders are joined to the file name as they are, so they must end with a separator.
Catalogo Catalogo::Di(Db db, const QString& cartellaDitta, const QString& cartellaAltro) {
  const QString file = NomeFile(db);
  const QString cartella = Condiviso(db) ? cartellaAltro : cartellaDitta;
  QString nome = file;
  // The shared catalogs carry no company code, whatever folder they are in.
  if (!Condiviso(db)) DefCatalogDB(nome, cartellaDitta);
  return Catalogo(cartella + file + QStringLiteral(".mdf"), nome);
}

// Ignores case, so "clienti" finds Db::Clienti. An unknown name throws instead of giving an empty
// catalog.
Catalogo Catalogo::DiNome(const QString& base, const QString& cartellaDitta, const QString& cartellaAltro) {
  for (const Voce& v : kVoci)
    if (base.compare(QLatin1String(v.file), Qt::CaseInsensitive) == 0) return Di(v.db, cartellaDitta, cartellaAltro);
  throw MorvoError(ERR_INVALID_CALL, QStringLiteral("Catalogo"), QStringLiteral("No catalog is named %1").arg(base));
}

// These shortcuts read PathDitta and PathAltro at the moment of the call, so the result follows
// the company set at that time.
Catalogo Catalogo::Articoli() { return Di(Db::Articoli, PathDitta, PathAltro); }
Catalogo Catalogo::Moviment() { return Di(Db::Moviment, PathDitta, PathAltro); }
Catalogo Catalogo::Bolle() { return Di(Db::Bolle, PathDitta, PathAltro); }
Catalogo Catalogo::Fatture() { return Di(Db::Fatture, PathDitta, PathAltro); }
Catalogo Catalogo::Commesse() { return Di(Db::Commesse, PathDitta, PathAltro); }
Catalogo Catalogo::Produz() { return Di(Db::Produz, PathDitta, PathAltro); }
Catalogo Catalogo::Clienti() { return Di(Db::Clienti, PathDitta, PathAltro); }
Catalogo Catalogo::Anni() { return Di(Db::Anni, PathDitta, PathAltro); }
Catalogo Catalogo::Contab() { return Di(Db::Contab, PathDitta, PathAltro); }
Catalogo Catalogo::ContabPN() { return Di(Db::ContabPN, PathDitta, PathAltro); }
Catalogo Catalogo::Contratti() { return Di(Db::Contratti, PathDitta, PathAltro); }
Catalogo Catalogo::XImpostaz() { return Di(Db::XImpostaz, PathDitta, PathAltro); }
Catalogo Catalogo::Ditte() { return Di(Db::Ditte, PathDitta, PathAltro); }
Catalogo Catalogo::Dizionari() { return Di(Db::Dizionari, PathDitta, PathAltro); }
Catalogo Catalogo::Varie() { return Di(Db::Varie, PathDitta, PathAltro); }
Catalogo Catalogo::DocTransf() { return Di(Db::DocTransf, PathDitta, PathAltro); }
Catalogo Catalogo::DellaDitta(const QString& base) { return DiNome(base, PathDitta, PathAltro); }

// Keeps the given path unchanged and derives the name from it, without consulting Condiviso.
Catalogo Catalogo::DalPercorso(const QString& percorso) {
  QString nome = NomeDbPath(percorso);
  DefCatalogDB(nome, percorso);
  return Catalogo(percorso, nome);
}

// Takes just the catalog name: the path stays empty, and info() later rebuilds the connection
// details from that name, not from the `info` passed here.
Catalogo Catalogo::DelleImpostazioni(const db::ConnectionInfo& info) { return Catalogo(QString(), info.catalog); }

QString Catalogo::schema() const { return schema::SchemaOf(nome_); }

db::ConnectionInfo Catalogo::info() const { return InfoCatalogo(nome_); }

// Asks the pool anew on each call; the connection isn't kept in the Catalogo, so the caller must
// hold the pointer while using it.
std::shared_ptr<db::Connection> Catalogo::connessione() const { return db::Acquire(info()); }
