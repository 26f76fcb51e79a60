#pragma once
// The one door to the data: the catalogs (database files) of a company and the
// shared ones, by name, with their file path as the configuration lays them out,
// their catalog name with the company's code ("ARTICOLI002") and their connection.
//
// Windows take the catalogs of the signed-in company (`Catalogo::Articoli()` ...);
// engines take them from the company context they are given
// (`ditta.catalogo(Db::Articoli)`, core/engine/ContestoDitta.h), never from the
// signed-in company.
#include <QString>
#include <memory>

#include "platform/db/Connection.h"

// The database files of a company (the first twelve) and the shared ones.
enum class Db {
  Articoli, Moviment, Bolle, Fatture, Commesse, Produz, Clienti, Anni, Contab, ContabPN, Contratti, XImpostaz,
  Ditte, Dizionari, Varie, DocTransf
};

class Catalogo {
 public:
  // The catalog `db` of the company whose folder is `cartellaDitta`
  // ("C:\MORVOW\DITTE\DITTA002\"); the shared ones live in `cartellaAltro`.
  static Catalogo Di(Db db, const QString& cartellaDitta, const QString& cartellaAltro);
  // The same by the base name of its file ("ARTICOLI", "BOLLE", "DITTE"); a name
  // that is no catalog of the installation is refused (MorvoError).
  static Catalogo DiNome(const QString& base, const QString& cartellaDitta, const QString& cartellaAltro);

  // The catalogs of the signed-in company, and the shared ones: for the windows.
  static Catalogo Articoli();
  static Catalogo Moviment();
  static Catalogo Bolle();
  static Catalogo Fatture();
  static Catalogo Commesse();
  static Catalogo Produz();
  static Catalogo Clienti();
  static Catalogo Anni();
  static Catalogo Contab();
  static Catalogo ContabPN();
  static Catalogo Contratti();
  static Catalogo XImpostaz();
  static Catalogo Ditte();
  static Catalogo Dizionari();
  static Catalogo Varie();
  static Catalogo DocTransf();
  // A catalog of the signed-in company by the base name of its file.
  static Catalogo DellaDitta(const QString& base);
  // The catalog a database file path names, as a window's opener is given it
  // ("C:\MORVOW\DITTE\DITTA002\ARTICOLI.mdf" is ARTICOLI002).
  static Catalogo DalPercorso(const QString& percorso);
  // The catalog a data control's connection settings reach (its own rows' catalog).
  static Catalogo DelleImpostazioni(const morvo::db::ConnectionInfo& info);

  // The database file's path, as the data controls and ApriDBAdo take it.
  const QString& percorso() const { return percorso_; }
  // The catalog's name, with the company's code for companies other than 001.
  const QString& nome() const { return nome_; }
  // The schema that holds its tables ("articoli002").
  QString schema() const;
  // The settings of a connection to it.
  morvo::db::ConnectionInfo info() const;
  // A pooled connection to it.
  std::shared_ptr<morvo::db::Connection> connessione() const;

 private:
  Catalogo(QString percorso, QString nome) : percorso_(std::move(percorso)), nome_(std::move(nome)) {}
  QString percorso_;
  QString nome_;
};

// The base name of a catalog's file ("ARTICOLI").
QString NomeFile(Db db);
// Whether the catalog is one of those every company shares (DITTE, VARIE ...).
bool Condiviso(Db db);
