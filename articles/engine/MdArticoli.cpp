#include "articles/engine/MdArticoli.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

#include "core/engine/MdConn.h"
#include "core/engine/MdCopia.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Transaction.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/sys/Paths.h"
#include "schema/Schema.h"

using namespace morvo;

// ---- Warehouses ----------------------------------------------------------------

QVector<Deposito> DepositiArticoli(db::Connection& cn) {
  QVector<Deposito> out;
  const db::Result r = cn.execute(QStringLiteral("SELECT CODICE, TIPO FROM tbDepositi ORDER BY CODICE"));
  for (int i = 0; i < r.rows(); ++i) out.append(Deposito{r.value(i, 0).toInt(), r.text(i, 1)});
  return out;
}

QString VoceDeposito(const Deposito& d) {
  return QStringLiteral("%1").arg(d.codice, 2) + QLatin1Char(' ') + d.tipo.left(12);
}

QString SuffissoVoce(const QString& voce) {
  const QString s = voce.left(2).trimmed();
  return s == QLatin1String("1") ? QString() : s;
}

QString SuffissoDeposito(int codice) { return codice <= 1 ? QString() : QString::number(codice); }

QString TabellaDeposito(const QString& radice, const QString& suffisso) {
  static const QRegularExpression number(QStringLiteral("^([2-9]|[1-9][0-9])$"));
  if (!suffisso.isEmpty() && !number.match(suffisso).hasMatch())
    throw MorvoError(DB_E_ERRORSINCOMMAND, QStringLiteral("TabellaDeposito"),
                     QStringLiteral("No warehouse '%1'").arg(suffisso));
  return db::CheckedTableName(radice + suffisso);
}

// ---- Searching by code ----------------------------------------------------------

QString Minuscolo(const QString& column) { return TestoRicerca(QStringLiteral("tbArticoli.") + db::CheckedColumn(column)); }

QString CodiceComeSql(const QString& pattern) { return ColonnaComeSql(QStringLiteral("CODICE"), pattern); }

QString ColonnaComeSql(const QString& column, const QString& pattern) {
  return ComeRicerca(QStringLiteral("tbArticoli.") + db::CheckedColumn(column), pattern);
}

QString OrdineArticoli(const QString& column) { return Minuscolo(column) + QStringLiteral(", tbArticoli.NUMERO"); }

QString QueryElencoArticoli(const QString& campi, const QString& suffisso, const QString& condizione, const QString& ordine,
                            int limite) {
  const QString t = TabellaDeposito(QStringLiteral("tbArt"), suffisso);
  QString sql = QStringLiteral("SELECT ") + campi + QStringLiteral(" FROM tbArticoli INNER JOIN ") + t +
                QStringLiteral(" ON tbArticoli.NUMERO = ") + t + QStringLiteral(".NUMERO") + condizione;
  if (!ordine.isEmpty()) sql += QStringLiteral(" ORDER BY ") + ordine;
  if (limite >= 0) sql += QStringLiteral(" LIMIT %1").arg(limite);
  return sql;
}

// ---- Automatic codes -------------------------------------------------------------

bool AutoCodConSchema() { return !Fisso(CnfAutoCdA, 15).mid(5, 10).trimmed().isEmpty(); }

QString CodiceBase(long numero) {
  return (AutoCodConSchema() ? Fisso(CnfAutoCdA, 15) : CnfAutoCdA.trimmed()) + QString::number(numero);
}

void AutoCodArt(QString& codice, long numero) {
  const QString conf = Fisso(CnfAutoCdA, 15);
  if (conf.mid(5, 10).trimmed().isEmpty()) return;
  const QString c = codice.size() < 15 ? codice.leftJustified(15, QLatin1Char(' ')) : codice;
  const QString schema = conf.mid(5, 5).trimmed();
  // The number segment: the number with the pattern's digits (its leftmost ones when
  // longer); without a pattern (a suffix alone) the number as it is, so that codes
  // stay apart.
  QString cifre = QString::number(numero);
  if (!schema.isEmpty()) {
    const int l = int(schema.size());
    cifre = QStringLiteral("%1").arg(numero, l, 10, QLatin1Char('0')).left(l);
  }
  codice = c.mid(0, 5).trimmed() + cifre + c.mid(10, 5).trimmed();
}

QString CodicePerLunghezza(const QString& prefisso, long numero, int lunghezza) {
  const QString p = prefisso.trimmed();
  const int d = lunghezza - int(p.size());
  if (d <= 2) return prefisso;
  return p + QStringLiteral("%1").arg(numero, d, 10, QLatin1Char('0')).left(d);
}

// ---- Creating and duplicating ------------------------------------------------------

long ProssimoNumeroArticolo(db::Connection& cn) {
  LockNumbering(cn, QStringLiteral("tbArticoli"));
  return long(cn.execute(QStringLiteral("SELECT nextval(pg_get_serial_sequence('tbarticoli', 'numero'))")).value(0, 0).toLongLong());
}

void InserisciContatori(db::Connection& cn, long numero) {
  for (const Deposito& d : DepositiArticoli(cn))
    cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO) VALUES ($1)").arg(TabellaDeposito(QStringLiteral("tbArt"), SuffissoDeposito(d.codice))),
               {qlonglong(numero)});
}

void InserisciArticolo(db::Connection& cn, long numero, const NuovoArticolo& a) {
  const QString um = CnfUmArt.trimmed();
  QStringList cols{"NUMERO", "CODICE", "DESCRIZION", "DATA_ACQUI", "QUANT_RIOR", "VALUTA_TIP", "INVENTARIO",
                   "UNITA_MIS0", "UNITA_MIS1", "FATTMOLTP", "UNITA_MIS2", "CODICE_IVA", "PERC_IVA", "CODICE_IV1",
                   "PERC_IV1", "VALUTA"};
  QVariantList v{qlonglong(numero), a.codice.trimmed(), a.descrizione.trimmed(), DataLav, 1, ValutaNome.left(12).trimmed(), 1,
                 um, um, 1, um, CnfIvaCod, double(PercIva), CnfIvaCod, double(PercIva), 1};
  if (a.servizio) {
    cols << QStringLiteral("DIST") << QStringLiteral("CODDS") << QStringLiteral("REVV");
    v << (a.dist ? 1 : 0) << (a.codDis.isNull() ? QString() : a.codDis.toString().trimmed())
      << (a.revis.isNull() ? QString() : a.revis.toString().trimmed());
  }
  QStringList marks;
  for (int i = 1; i <= cols.size(); ++i) marks.append(QStringLiteral("$%1").arg(i));
  cn.execute(QStringLiteral("INSERT INTO tbArticoli (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
             v);
  InserisciContatori(cn, numero);
}

bool CodiceUsato(db::Connection& cn, const QString& codice, long tranne) {
  return cn.execute(QStringLiteral("SELECT 1 FROM tbArticoli WHERE CODICE = $1 AND NUMERO <> $2 LIMIT 1"),
                    {codice.trimmed(), qlonglong(tranne)})
             .rows() > 0;
}

QString CodiceDuplicato(db::Connection& cn) {
  QString table = QStringLiteral("tbArticoli"), key = QStringLiteral("NUMERO"), series;
  bool collpes = false;
  QVariant date;
  int gap = 0, seriesMode = 0;
  // The highest number plus one, under the numbering lock until the commit.
  const long next = NumeroSeguente(cn.info(), table, key, series, collpes, date, gap, seriesMode, &cn);
  QString code = CodiceBase(next);
  AutoCodArt(code, next);
  return code;
}

long DuplicaArticolo(db::Connection& cn, long origine, const QString& codice) {
  auto own = std::shared_ptr<db::Connection>(&cn, [](db::Connection*) {});
  db::Recordset source;
  source.OpenParams(QStringLiteral("SELECT * FROM tbArticoli WHERE NUMERO = $1"), {qlonglong(origine)}, own);
  if (source.RecordCount() == 0)
    throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("DuplicaArticolo"), ErrorText(ERR_NO_CURRENT_RECORD));
  const long numero = ProssimoNumeroArticolo(cn);
  db::Recordset target;
  target.Open(QStringLiteral("SELECT * FROM tbArticoli WHERE NUMERO = -1"), own);
  target.AddNew();
  int mode = 10;
  QString key = QStringLiteral("CODICE");
  double none = 0;
  Errore copia;
  if (CopiaRecord(mode, target, source, key, none, copia) != 0) {
    target.CancelUpdate();
    throw copia.errore;
  }
  target.SetValue(QStringLiteral("NUMERO"), qlonglong(numero));
  target.SetValue(QStringLiteral("CODICE"), codice.trimmed());
  target.SetValue(QStringLiteral("DATA_ACQUI"), DataLav);
  target.Update();
  InserisciContatori(cn, numero);
  cn.execute(QStringLiteral("INSERT INTO tbLingArt (NUMERO, LINGUA, DESCRIZIONE) "
                            "SELECT $1, LINGUA, DESCRIZIONE FROM tbLingArt WHERE NUMERO = $2 ORDER BY SQZ"),
             {qlonglong(numero), qlonglong(origine)});
  return numero;
}

long PrimoArticoloCome(const db::ConnectionInfo& info, const QString& suffisso, const QString& condizione,
                       const QString& ordine, const QVariantList& params) {
  const QString sql = QueryElencoArticoli(QStringLiteral("tbArticoli.NUMERO"), suffisso, QStringLiteral(" WHERE ") + condizione, ordine, 1);
  const db::Result r = db::Acquire(info)->execute(sql, params);
  return r.rows() > 0 ? long(r.value(0, 0).toLongLong()) : 0;
}

// ---- The operations of the window ------------------------------------------------

ArticoloCreato CreaArticolo(db::Connection& cn, int lunghezza) {
  ArticoloCreato a;
  db::Transaction tx(cn);
  // Under the numbering lock, as a duplicate takes its code: two workstations never
  // propose the same one.
  a.numero = ProssimoNumeroArticolo(cn);
  a.codice = CodiceBase(a.numero);
  if (lunghezza > 0) {
    a.codice = CodicePerLunghezza(CnfAutoCdA, a.numero, lunghezza);
    if (a.codice == CnfAutoCdA) a.codice = CodiceBase(a.numero);
  } else {
    AutoCodArt(a.codice, a.numero);
  }
  a.codice = a.codice.trimmed();
  NuovoArticolo n;
  n.codice = a.codice;
  InserisciArticolo(cn, a.numero, n);
  tx.commit();
  return a;
}

ArticoloDuplicato DuplicaArticoloDa(db::Connection& cn, long origine) {
  ArticoloDuplicato d;
  db::Transaction tx(cn);
  d.codice = CodiceDuplicato(cn);
  if (d.codice.isEmpty()) return d;
  d.codiceUsato = CodiceUsato(cn, d.codice);
  if (d.codiceUsato) return d;
  const long n = DuplicaArticolo(cn, origine, d.codice);
  if (n < 0) return d;
  tx.commit();
  d.numero = n;
  return d;
}

int EliminaArticolo(db::Connection& cn, long numero, QStringList& files) {
  db::Transaction tx(cn);
  // Stock may have been posted since the user was asked: asked again under the transaction.
  if (const int refusal = RifiutoCancellazione(cn, numero)) return refusal;
  CancellaArticolo(cn, numero, files);
  tx.commit();
  return 0;
}

int RifiutoCodice(db::Connection& cn, const QString& codice, long numero) {
  const QString c = codice.trimmed();
  if (c.isEmpty() || c.compare(CnfAutoCdA.trimmed(), Qt::CaseInsensitive) == 0) return 183;
  return CodiceUsato(cn, c, numero) ? 159 : 0;
}

// ---- Deleting --------------------------------------------------------------------

namespace {

// The dependants of an article in ARTICOLI keyed by their own row number.
const QStringList& tabelleDipendenti() {
  static const QStringList t{"tbArtForn", "tbLingArt", "tbListP", "tbVarianti", "tbVarianti1", "tbCodAlt", "tbCodici"};
  return t;
}

const QString kAllegati = QStringLiteral("TIPOSQL IN ('A', 'F') AND NUMERO_DOC = $1");

bool sotto(const QString& path, const QString& root) {
  if (root.isEmpty()) return false;
  const QString r = QDir::cleanPath(root) + QLatin1Char('/');
  return QDir::cleanPath(path).startsWith(r);
}

// A file named by data, refused when it leads outside the document folders.
QString fileAllegato(const QString& pathh) {
  QString p = pathh.trimmed();
  if (p.isEmpty()) return QString();
  if (!p.startsWith(QLatin1Char('\\'))) p.prepend(QLatin1Char('\\'));
  const QString local = sys::LocalPath(PathCondiv.left(2) + p);
  if (local.isEmpty()) return QString();
  for (const QString& root : {PathDocGen, PathDocOrd, PathDocPrd, PathCondiv})
    if (!root.trimmed().isEmpty() && sotto(local, sys::LocalPath(root))) return local;
  return QString();
}

// The picture or note file of an article: the folder, the code and a tail, refused
// when a part would lead out of the folder.
QString fileArticolo(const QString& codice, const QString& coda) {
  const QString c = codice.trimmed(), t = coda.trimmed();
  for (const QString& part : {c, t})
    if (part.contains(QLatin1Char('\\')) || part.contains(QLatin1Char('/')) || part.contains(QLatin1String("..")))
      return QString();
  if (c.isEmpty()) return QString();
  const QString folder = sys::LocalPath(CartellaImmagini());
  const QString local = sys::LocalPath(CartellaImmagini() + c + t);
  return !folder.isEmpty() && sotto(local, folder) ? local : QString();
}

}  // namespace

QString CartellaImmagini() {
  return PathCondiv + QStringLiteral("DITTA") + PathDitta.right(4) + QStringLiteral("IMMAGINI\\");
}

int RifiutoCancellazione(db::Connection& cn, long numero) {
  const QVariantList n{qlonglong(numero)};
  for (const Deposito& d : DepositiArticoli(cn)) {
    const QString t = TabellaDeposito(QStringLiteral("tbSituaz"), SuffissoDeposito(d.codice));
    if (cn.execute(QStringLiteral("SELECT 1 FROM %1 WHERE NUMERO = $1 LIMIT 1").arg(t), n).rows() > 0) return 188;
  }
  // A bill of its own (even one still without lines) or a place in another's.
  if (cn.execute(QStringLiteral("SELECT 1 FROM tbDist WHERE NUMERO = $1 UNION ALL SELECT 1 FROM tbDistt WHERE NUMERO1 = $1 LIMIT 1"), n)
          .rows() > 0)
    return 189;
  return 0;
}

void CancellaArticolo(db::Connection& cn, long numero, QStringList& files) {
  const QString art = cn.DefaultDatabase();
  const QString prod = InfoPath(PathDitta + QStringLiteral("PRODUZ.mdf")).catalog;
  const QVariantList n{qlonglong(numero)};
  const QStringList sqz{QStringLiteral("SQZ")}, num{QStringLiteral("NUMERO")};
  const QString byNumber = QStringLiteral("NUMERO = $1");
  const QVector<Deposito> deps = DepositiArticoli(cn);

  // Every record lock first: a row another workstation holds stops the whole deletion.
  BloccaRighe(cn, art, QStringLiteral("tbArticoli"), num, byNumber, n);
  for (const QString& t : tabelleDipendenti()) BloccaRighe(cn, art, t, sqz, byNumber, n);
  BloccaRighe(cn, art, QStringLiteral("tbDocc"), sqz, kAllegati, n);
  for (const Deposito& d : deps) {
    const QString s = SuffissoDeposito(d.codice);
    BloccaRighe(cn, art, TabellaDeposito(QStringLiteral("tbArt"), s), num, byNumber, n);
    BloccaRighe(cn, art, TabellaDeposito(QStringLiteral("tbSituaz"), s), sqz, byNumber, n);
  }
  const QString sdPrd = db::SafeName(prod + QStringLiteral(".tbSdPrd"));
  const QString sdPrdd = db::SafeName(prod + QStringLiteral(".tbSdPrdd"));
  const QString ofSheets = QStringLiteral("NUMERO_DOC IN (SELECT NUMERO_DOC FROM %1 WHERE NUMERO = $1)").arg(sdPrd);
  BloccaRighe(cn, prod, QStringLiteral("tbSdPrd"), {QStringLiteral("NUMERO_DOC")}, byNumber, n);
  BloccaRighe(cn, prod, QStringLiteral("tbSdPrdd"), sqz, ofSheets, n);

  const db::Result row = cn.execute(QStringLiteral("SELECT CODICE, IMMAGINE FROM tbArticoli WHERE NUMERO = $1"), n);
  if (row.rows() == 0)
    throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("CancellaArticolo"), ErrorText(ERR_NO_CURRENT_RECORD));
  const QString codice = row.text(0, 0), immagine = row.text(0, 1);

  for (const QString& t : tabelleDipendenti()) cn.execute(QStringLiteral("DELETE FROM %1 WHERE NUMERO = $1").arg(t), n);
  const db::Result att =
      cn.execute(QStringLiteral("SELECT PATHH FROM tbDocc WHERE %1 AND COALESCE(RTRIM(RETE), '') = '' AND COALESCE(RTRIM(PATHH), '') <> ''").arg(kAllegati), n);
  cn.execute(QStringLiteral("DELETE FROM tbDocc WHERE ") + kAllegati, n);
  cn.execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(sdPrdd) + ofSheets, n);
  cn.execute(QStringLiteral("DELETE FROM %1 WHERE NUMERO = $1").arg(sdPrd), n);
  for (const Deposito& d : deps) {
    const QString s = SuffissoDeposito(d.codice);
    cn.execute(QStringLiteral("DELETE FROM %1 WHERE NUMERO = $1").arg(TabellaDeposito(QStringLiteral("tbArt"), s)), n);
    cn.execute(QStringLiteral("DELETE FROM %1 WHERE NUMERO = $1").arg(TabellaDeposito(QStringLiteral("tbSituaz"), s)), n);
  }
  cn.execute(QStringLiteral("DELETE FROM tbArticoli WHERE NUMERO = $1"), n);

  // The files go once the rows are gone for good (the caller deletes them after the commit).
  if (!immagine.trimmed().isEmpty()) {
    const QString f = fileArticolo(codice, immagine);
    if (!f.isEmpty()) files.append(f);
  }
  const QString note = fileArticolo(codice, QStringLiteral(".TXT"));
  if (!note.isEmpty()) files.append(note);
  for (int i = 0; i < att.rows(); ++i) {
    const QString f = fileAllegato(att.text(i, 0));
    if (!f.isEmpty()) files.append(f);
  }
}

void CancellaFile(const QStringList& files) {
  for (const QString& f : files)
    if (QFileInfo(f).isFile()) QFile::remove(f);
}

QString FileAllegato(const QString& pathh) { return fileAllegato(pathh); }
