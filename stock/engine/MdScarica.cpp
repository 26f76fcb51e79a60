/*
 * Purges a range of old documents, driven by a table that describes each kind: its head, dependent
 * tables, attachments, commitments and the columns that decide. A scope ties one kind to a
 * company's catalogs and folders. ClassificaScarico reads the range and sorts it into keys that
 * may go and numbers refused; ScaricaDocumenti then deletes by those keys and judges every head
 * again with the same rule, because the two steps do not share a transaction. Attachment files are
 * only collected during the deletion, and EliminaFileScarico removes them from disk as a separate
 * last step.
 */
#include "stock/engine/MdScarica.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include "core/engine/MdConn.h"
#include "core/engine/MdLock.h"
#include "core/engine/TipiDocumento.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {

// verifica has to name the columns EsitoDocumento tests for the code. One that is not read arrives
// as Null and counts as 0: without RUNDOC, kind 403 would refuse every document.
QVector<FamigliaScarico> famiglie() {
  const QStringList sqz{QStringLiteral("SQZ")};
  QVector<FamigliaScarico> v;
  // For the kinds whose tables and catalog come from TipoDocumentoDi. Its result is dereferenced
  // at once, so the code must be one it knows.
  const auto documenti = [&](int code) {
    const TipoDocumento& t = *TipoDocumentoDi(code);
    FamigliaScarico f;
    f.codice = code;
    f.catalogo = t.catalogo;
    f.testa = TabellaTesta(t);
    f.numero = f.chiave = QStringLiteral("NUMERO_DOC");
    f.verifica = {QStringLiteral("RUNDOC")};
    f.dipendenti = {{TabellaRighe(t), QStringLiteral("NUMERO_DOC"), sqz}};
    f.allegati = t.suffisso;
    return f;
  };
  // The one kind whose range column differs from its key: the range runs over NUMERO, while rows
  // and heads are deleted by NUMERO_DOC.
  FamigliaScarico mov;
  mov.codice = 2;
  mov.catalogo = QStringLiteral("MOVIMENT");
  mov.testa = QStringLiteral("tbMov");
  mov.numero = QStringLiteral("NUMERO");
  mov.chiave = QStringLiteral("NUMERO_DOC");
  mov.verifica = {QStringLiteral("RUNDOC"), QStringLiteral("CNT"), QStringLiteral("FISCMG")};
  mov.dipendenti = {{QStringLiteral("tbMovv"), QStringLiteral("NUMERO_DOC"), sqz}};
  v << mov << documenti(5) << documenti(6) << documenti(7) << documenti(4000);

  // With no columns to check and no dependants, every head in the range goes, and it goes alone.
  FamigliaScarico tess;
  tess.codice = 203;
  tess.catalogo = QStringLiteral("CLIENTI");
  tess.testa = QStringLiteral("tbTess");
  tess.numero = tess.chiave = QStringLiteral("SQZ");
  v << tess;

  FamigliaScarico fas;
  fas.codice = 401;
  fas.catalogo = QStringLiteral("ARTICOLI");
  fas.testa = QStringLiteral("tbFas");
  fas.numero = fas.chiave = QStringLiteral("CODICE");
  fas.dipendenti = {{QStringLiteral("tbFass"), QStringLiteral("CODICE"), sqz}};
  v << fas;

  FamigliaScarico car;
  car.codice = 402;
  car.catalogo = QStringLiteral("ARTICOLI");
  car.testa = QStringLiteral("tbCarP");
  car.numero = car.chiave = QStringLiteral("CODICE");
  car.verifica = {QStringLiteral("RUNDOC")};
  car.dipendenti = {{QStringLiteral("tbCarPP"), QStringLiteral("CODICE"), sqz}};
  car.impegni = QStringLiteral("C");
  v << car;

  FamigliaScarico fab;
  fab.codice = 403;
  fab.catalogo = QStringLiteral("ARTICOLI");
  fab.testa = QStringLiteral("tbFab");
  fab.numero = fab.chiave = QStringLiteral("NUMERO_DOC");
  fab.verifica = {QStringLiteral("RUNDOC")};
  fab.dipendenti = {{QStringLiteral("tbFabb"), QStringLiteral("NUMERO_DOC"), sqz}};
  v << fab;

  // Three tables hang on this head. The rows of tbProduz are identified for their record locks by
  // CODICE, not by SQZ as in the other dependants.
  FamigliaScarico lanc;
  lanc.codice = 2003;
  lanc.catalogo = QStringLiteral("PRODUZ");
  lanc.testa = QStringLiteral("tbLanc");
  lanc.numero = lanc.chiave = QStringLiteral("CODLANC");
  lanc.verifica = {QStringLiteral("STATO"), QStringLiteral("CARCOMP")};
  lanc.dipendenti = {{QStringLiteral("tbLancc"), QStringLiteral("CODLANC"), sqz},
                     {QStringLiteral("tbLancf"), QStringLiteral("CODLANC"), sqz},
                     {QStringLiteral("tbProduz"), QStringLiteral("CODLANC"), {QStringLiteral("CODICE")}}};
  lanc.impegni = QStringLiteral("L");
  v << lanc;
  return v;
}

// Null, 0 and text that is not a number count as off; any other integer, negative ones included,
// counts as on.
bool acceso(const QVariant& v) { return !v.isNull() && v.toInt() != 0; }


// The movements' tables carry the year of the working date.
QString tabellaDi(const AmbitoScarico& a, const QString& table) {
  return a.f->codice == 2 ? table + a.annoSfx : table;
}

// A table name cannot be a bound parameter, so the catalog passes through CheckedCatalog and the
// joined name through SafeName before entering the statement's text.
QString qualificata(const QString& catalog, const QString& table) {
  return db::SafeName(db::CheckedCatalog(catalog) + QLatin1Char('.') + table);
}

// The columns a head is read with: its number, its key and what decides.
QStringList colonneTesta(const FamigliaScarico& f) {
  QStringList c{f.numero};
  // When number and key are the same column it is listed once, and both lookups by name then find
  // the same position.
  if (f.chiave != f.numero) c.append(f.chiave);
  c.append(f.verifica);
  return c;
}

// Where the columns that decide stand in a result (-1 for those the kind does not read).
struct ColonneEsito {
  int rundoc, cnt, fiscmg, stato, carcomp;
  explicit ColonneEsito(const db::Result& r)
      : rundoc(r.column(QStringLiteral("RUNDOC"))), cnt(r.column(QStringLiteral("CNT"))),
        fiscmg(r.column(QStringLiteral("FISCMG"))), stato(r.column(QStringLiteral("STATO"))),
        carcomp(r.column(QStringLiteral("CARCOMP"))) {}
};

// Used for reading the range and again for the deleted heads, so both steps decide alike. A column
// the kind does not read is passed as a Null.
EsitoScarico esitoRiga(const FamigliaScarico& f, const db::Result& r, const ColonneEsito& c, int row) {
  const auto v = [&](int col) { return col >= 0 ? r.value(row, col) : QVariant(); };
  return EsitoDocumento(f.codice, v(c.rundoc), v(c.cnt), v(c.fiscmg), v(c.stato), v(c.carcomp));
}

QString testoNumero(const db::Result& r, int row, int col) {
  if (r.isNull(row, col)) return QStringLiteral("...");
  return r.text(row, col).trimmed();
}

bool sotto(const QString& path, const QString& root) {
  // An empty root would otherwise become "/" below and match every absolute path.
  if (root.isEmpty()) return false;
  // The added slash keeps a root "/docs" from matching "/docs2/a.pdf". The comparison is on text
  // only; links are resolved by the caller.
  return QDir::cleanPath(path).startsWith(QDir::cleanPath(root) + QLatin1Char('/'));
}

// The folders attachments may be deleted from: the document folders and the shared one.
QStringList radiciAllegati(const AmbitoScarico& a, bool canonical) {
  QStringList roots;
  for (const QString& r : a.cartelleAllegati) {
    if (r.trimmed().isEmpty()) continue;
    QString local = sys::LocalPath(r);
    if (local.isEmpty()) continue;
    // canonicalFilePath is empty for a folder that does not exist, so such a folder drops out of
    // the list here.
    if (canonical) local = QFileInfo(local).canonicalFilePath();
    if (!local.isEmpty()) roots.append(local);
  }
  return roots;
}

bool sottoUna(const QString& path, const QStringList& roots) {
  for (const QString& r : roots)
    if (sotto(path, r)) return true;
  return false;
}

// An attachment's file on the shared folder's drive: deleted when it lies in one of
// the folders (links followed), noted when it leads outside them, forgotten when it
// is already gone.
void fileAllegato(const AmbitoScarico& a, const QString& pathh, FileScarico& file) {
  QString p = pathh.trimmed();
  if (p.isEmpty()) return;
  if (!p.startsWith(QLatin1Char('\\'))) p.prepend(QLatin1Char('\\'));
  // The stored path has no drive, so it takes the shared folder's: with "S:\Common", the path
  // "Docs\a.pdf" becomes "S:\Docs\a.pdf" before LocalPath. cleanPath resolves any ".." before the
  // folder test.
  const QString local = QDir::cleanPath(sys::LocalPath(a.cartellaCondivisa.left(2) + p));
  if (local.isEmpty() || local == QLatin1String(".") || !sottoUna(local, radiciAllegati(a, false))) {
    file.fuori.append(pathh.trimmed());
    return;
  }
  const QFileInfo fi(local);
  // This must come before the canonical test: a missing file has an empty canonical path and would
  // be noted as lying outside.
  if (!fi.exists()) return;
  // The second test compares real locations on both sides, so a link inside a document folder that
  // points elsewhere is caught.
  if (!sottoUna(fi.canonicalFilePath(), radiciAllegati(a, true))) {
    file.fuori.append(pathh.trimmed());
    return;
  }
  // A directory is neither deleted nor noted.
  if (fi.isFile()) file.daEliminare.append(local);
}

}  // namespace

// The table is built on the first call and never changes, so the pointer stays valid for the rest
// of the program, as AmbitoScarico::f needs.
const FamigliaScarico* FamigliaDiScarico(int codice) {
  static const QVector<FamigliaScarico> all = famiglie();
  for (const FamigliaScarico& f : all)
    if (f.codice == codice) return &f;
  return nullptr;
}

QString AmbitoScarico::tabellaTesta() const {
  return db::CheckedTableName(db::CheckedCatalog(catalogo) + QLatin1Char('.') + tabellaDi(*this, f->testa));
}

// Keeps the address of f, not a copy, so f must outlive the scope; an entry from FamigliaDiScarico
// does.
AmbitoScarico AmbitoDi(const ContestoDitta& ditta, const FamigliaScarico& f, const QString& catalogo) {
  AmbitoScarico a;
  a.f = &f;
  a.catalogo = catalogo.isEmpty() ? Catalogo::DiNome(f.catalogo, ditta.PathDitta, ditta.PathAltro).nome() : catalogo;
  a.articoli = ditta.nomeCatalogo(Db::Articoli);
  a.moviment = ditta.nomeCatalogo(Db::Moviment);
  a.annoSfx = ditta.AnnoSfx;
  a.cartelleAllegati = {ditta.PathDocGen, ditta.PathDocOrd, ditta.PathDocPrd, ditta.PathCondiv};
  a.cartellaCondivisa = ditta.PathCondiv;
  return a;
}

EsitoScarico EsitoDocumento(int codice, const QVariant& rundoc, const QVariant& cnt, const QVariant& fiscmg,
                            const QVariant& stato, const QVariant& carcomp) {
  switch (codice) {
    case 2:
      // A movement of the fiscal register belongs to the document that made it.
      if (acceso(fiscmg)) return EsitoScarico::Salta;
      // With CNT 1 and RUNDOC 0 the movement is refused; with CNT 1 and RUNDOC 1, or with CNT 0,
      // it goes.
      return acceso(cnt) && !acceso(rundoc) ? EsitoScarico::Rifiuta : EsitoScarico::Elimina;
    case 6:
    case 7:
    case 402:
    case 403:
    case 4000:
      return acceso(rundoc) ? EsitoScarico::Elimina : EsitoScarico::Rifiuta;
    case 2003:
      // Both flags are needed: STATO 1 with CARCOMP 0 is refused.
      return acceso(stato) && acceso(carcomp) ? EsitoScarico::Elimina : EsitoScarico::Rifiuta;
    // Of the kinds in the table, 5, 203 and 401 end here and go whatever their columns hold.
    default:
      return EsitoScarico::Elimina;
  }
}

ClassificazioneScarico ClassificaScarico(db::Connection& cn, const AmbitoScarico& a, long primo, long ultimo) {
  ClassificazioneScarico c;
  // A reversed range gives an empty result with primoMancante still false, so it does not look
  // like a missing first number.
  if (primo > ultimo) return c;
  const FamigliaScarico& f = *a.f;
  const QStringList cols = colonneTesta(f);
  QStringList quoted;
  for (const QString& col : cols) quoted.append(db::SafeColumn(col));
  const db::Result r = cn.execute(QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN $1 AND $2 ORDER BY %3, %4")
                                      .arg(quoted.join(QStringLiteral(", ")), db::SafeName(a.tabellaTesta()),
                                           db::SafeColumn(f.numero), db::SafeColumn(f.chiave)),
                                  {qlonglong(primo), qlonglong(ultimo)});
  const int nc = r.column(f.numero), kc = r.column(f.chiave);
  // The rows are ordered by number, so the first one settles it: for 10 to 20 with 12 as the
  // lowest number found, primoMancante is set and nothing is classified.
  if (r.rows() == 0 || r.value(0, nc).toLongLong() != primo) {
    c.primoMancante = true;
    return c;
  }
  const ColonneEsito ce(r);
  for (int i = 0; i < r.rows(); ++i) {
    switch (esitoRiga(f, r, ce, i)) {
      case EsitoScarico::Elimina:
        c.chiavi.append(r.value(i, kc).toLongLong());
        c.numeri.append(testoNumero(r, i, nc));
        break;
      case EsitoScarico::Rifiuta: c.rifiutati.append(testoNumero(r, i, nc)); break;
      case EsitoScarico::Salta: break;
    }
  }
  return c;
}

void ScaricaDocumenti(db::Connection& cn, const AmbitoScarico& a, const ClassificazioneScarico& c, bool impegni,
                      bool ricalcola, FileScarico& file) {
  const FamigliaScarico& f = *a.f;
  // Collected apart from the caller's list, so a throw halfway leaves file untouched.
  FileScarico found;
  // With no keys the deletions are skipped, but a requested recalculation still runs.
  if (!c.chiavi.isEmpty()) {
    const QVariant keys = db::ArrayText(c.chiavi);
    const QString anyKey = QStringLiteral("%1 = ANY($1::integer[])").arg(db::SafeColumn(f.chiave));
    const QString ofDocs = QStringLiteral("TIPOSQL = $2 AND NUMERO_DOC = ANY($1::integer[])");
    const QString ofLaunches = QStringLiteral("TIPO = $2 AND RIFLANCCAR = ANY($1::integer[])");
    // A kind without commitments ignores the caller's impegni flag.
    const bool commitments = impegni && !f.impegni.isEmpty();

    // No row of them may be one another workstation is editing (nothing to look
    // through while no workstation holds a record).
    if (AltreBloccate(cn)) {
      VerificaBloccate(cn, a.catalogo, tabellaDi(a, f.testa), {f.chiave}, anyKey, {keys});
      for (const DipendenteScarico& d : f.dipendenti)
        VerificaBloccate(cn, a.catalogo, tabellaDi(a, d.tabella), d.chiavi,
                         QStringLiteral("%1 = ANY($1::integer[])").arg(db::SafeColumn(d.colonna)), {keys});
      if (!f.allegati.isEmpty())
        VerificaBloccate(cn, a.moviment, QStringLiteral("tbDocc"), {QStringLiteral("SQZ")}, ofDocs, {keys, f.allegati});
      if (commitments)
        VerificaBloccate(cn, a.articoli, QStringLiteral("tbImpProd"), {QStringLiteral("SQZ")}, ofLaunches, {keys, f.impegni});
    }

    // Dependent rows go before their heads, found by the same array of head keys.
    for (const DipendenteScarico& d : f.dipendenti)
      cn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ANY($1::integer[])")
                     .arg(qualificata(a.catalogo, tabellaDi(a, d.tabella)), db::SafeColumn(d.colonna)),
                 {keys});
    if (!f.allegati.isEmpty()) {
      // The files of the attachments kept on the shared drive; those with a network
      // reference stay where they are.
      const db::Result att = cn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 RETURNING SQZ, PATHH, RETE")
                                            .arg(qualificata(a.moviment, QStringLiteral("tbDocc")), ofDocs),
                                        {keys, f.allegati});
      // RETURNING promises no order; the map sorts the paths by SQZ, so the file lists come out
      // the same way each time.
      QMap<qlonglong, QString> files;
      for (int i = 0; i < att.rows(); ++i)
        if (!att.text(i, 1).trimmed().isEmpty() && att.text(i, 2).trimmed().isEmpty())
          files.insert(att.value(i, 0).toLongLong(), att.text(i, 1));
      for (const QString& p : files) fileAllegato(a, p, found);
    }
    if (commitments)
      cn.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(qualificata(a.articoli, QStringLiteral("tbImpProd")), ofLaunches),
                 {keys, f.impegni});

    // The heads last, each as it stands now: it must still be free to go.
    QStringList quoted;
    for (const QString& col : colonneTesta(f)) quoted.append(db::SafeColumn(col));
    // RETURNING gives the deciding columns as they stood when deleted, so a change made since the
    // classification shows up here.
    const db::Result r = cn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 RETURNING %3")
                                        .arg(qualificata(a.catalogo, tabellaDi(a, f.testa)), anyKey, quoted.join(QStringLiteral(", "))),
                                    {keys});
    const int kc = r.column(f.chiave), nc = r.column(f.numero);
    const ColonneEsito ce(r);
    QSet<qlonglong> gone;
    gone.reserve(r.rows());
    for (int i = 0; i < r.rows(); ++i) {
      // The row is already deleted at this point, so the caller must roll back. A head that would
      // now be passed over stops the purge just like one refused.
      if (esitoRiga(f, r, ce, i) != EsitoScarico::Elimina) throw DocumentoCambiato{testoNumero(r, i, nc)};
      gone.insert(r.value(i, kc).toLongLong());
    }
    // A key that was not returned had already vanished: if 7, 8 and 9 were classified and only 7
    // and 9 come back, the number belonging to 8 is thrown.
    for (int i = 0; i < c.chiavi.size(); ++i)
      if (!gone.contains(c.chiavi[i])) throw DocumentoCambiato{c.numeri.value(i)};
  }
  // Runs after the commitments are deleted, so they no longer count; if impegni was off, they
  // remain in the sums.
  if (ricalcola) RicalcolaImpegni(cn, a.articoli);
  // Told only when the whole purge went through.
  file.daEliminare += found.daEliminare;
  file.fuori += found.fuori;
}

qlonglong RicalcolaImpegni(db::Connection& cn, const QString& articoli) {
  const QString art = qualificata(articoli, QStringLiteral("tbArt"));
  const QString imp = qualificata(articoli, QStringLiteral("tbImpProd"));
  // Only the counters whose sum changed are written.
  const db::Result r = cn.execute(
      QStringLiteral("UPDATE %1 a SET QTAPROD = s.q FROM (SELECT t.NUMERO, COALESCE(SUM(i.QTAPROD), 0) AS q FROM %1 t "
                     "LEFT JOIN %2 i ON i.NUMERO = t.NUMERO GROUP BY t.NUMERO) s "
                     "WHERE a.NUMERO = s.NUMERO AND a.QTAPROD IS DISTINCT FROM s.q")
          .arg(art, imp));
  return r.affected();
}

// Meant for after the commit: files cannot be rolled back, and a failed purge would keep
// attachment records whose files were gone.
void EliminaFileScarico(const QStringList& files) {
  for (const QString& f : files)
    if (QFileInfo(f).isFile()) QFile::remove(f);
}

ClassificazioneScarico ClassificaScarico(const AmbitoScarico& a, long primo, long ultimo) {
  auto cn = db::Acquire(InfoCatalogo(a.catalogo));
  return ClassificaScarico(*cn, a, primo, ultimo);
}

void Scarica(const AmbitoScarico& a, const ClassificazioneScarico& c, bool impegni, bool ricalcola, FileScarico& file) {
  auto cn = db::Acquire(InfoCatalogo(a.catalogo));
  db::Transaction tx(*cn);
  // Handed over only after the commit, so if the commit throws, the caller gets no files to delete
  // for records that still exist.
  FileScarico f;
  ScaricaDocumenti(*cn, a, c, impegni, ricalcola, f);
  tx.commit();
  file.daEliminare += f.daEliminare;
  file.fuori += f.fuori;
}
