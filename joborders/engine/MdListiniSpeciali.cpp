/*
 * Reads special price lists (tbList heads, tbListt rows, tbListtNote cell notes), works out the
 * columns of their sheet, and carries chosen prices into a job order. A price cell goes first
 * through StageCella into tbMovv, where rows wait under the job order's number; DigitaStaged
 * recomputes a waiting row's amounts without touching the database, and CopiaStaged inserts the
 * waiting rows into the job order's own table. Operations that delete, shift or copy rows lock
 * them within a transaction, so an exception before the commit leaves the data as it was. Refusals
 * come back as nonzero codes, 0 meaning done.
 */
#include "joborders/engine/MdListiniSpeciali.h"

#include <cmath>

#include "core/engine/Denaro.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "documents/engine/MdAllegati.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace commesse {

namespace {

const QStringList kSqz{QStringLiteral("SQZ")};

// A field that is missing and one that is NULL both read as empty text, so callers need only test
// isEmpty().
QString testo(const ValoriListino& v, const QString& k) {
  const QVariant x = v.value(k);
  return x.isNull() ? QString() : x.toString().trimmed();
}
// Rounds instead of truncating, since the field may arrive as a decimal; a missing or NULL field
// gives 0.
int intero(const ValoriListino& v, const QString& k) { return int(std::lround(v.value(k).toDouble())); }

// A width set in the list wins; otherwise 120 units per character of the caption, so a caption of
// 6 characters gives 720.
int larghezza(int data, const QString& didascalia) { return data > 0 ? data : int(didascalia.size()) * 120; }

// Empty text is refused here, so a caller that accepts an empty cell has to deal with it before
// calling: StageCella answers 145, DigitaStaged takes it as 0.
bool numeroDigitato(const QString& t, double& v) {
  const QString s = t.trimmed();
  return !s.isEmpty() && ReadNumber(s, v) && std::isfinite(v);
}

}  // namespace

// Keys are put in upper case because the other functions look fields up as "CAMPO1" or
// "COLONNADIM", whatever case the server returns the names in.
ValoriListino ValoriListinoDi(const db::Result& r, int riga) {
  ValoriListino v;
  for (int c = 0; c < r.columns(); ++c) v.insert(r.name(c).toUpper(), r.value(riga, c));
  return v;
}

// Columns come in a fixed order: the initial ones, the price ones, then the maintenance ones. As
// the latter are appended last, the positions of the CAMPO columns are the same with or without
// them.
QVector<ColonnaFoglio> DisposizioneFoglio(const ContestoDitta& ditta, const ValoriListino& lista, bool manutenzione) {
  QVector<ColonnaFoglio> out;
  // Clamped to the 14 CAMPO fields the sheet knows: a stored 20 counts as 14 and leaves no price
  // column, a negative value as 0.
  const int iniz = std::clamp(intero(lista, QStringLiteral("COLONNAINIZ")), 0, 14);
  for (int i = 1; i <= iniz; ++i) {
    ColonnaFoglio c;
    c.campo = QStringLiteral("CAMPO%1").arg(i);
    c.didascalia = testo(lista, c.campo);
    // Without a caption the column keeps a new column's caption and width.
    if (!c.didascalia.isEmpty()) c.larghezza = larghezza(intero(lista, QStringLiteral("COLONNADIMINIZ")), c.didascalia);
    out.append(c);
  }
  for (int i = iniz + 1; i <= 14; ++i) {
    ColonnaFoglio c;
    c.campo = QStringLiteral("CAMPO%1").arg(i);
    c.didascalia = testo(lista, c.campo);
    // The first price column without a caption ends the sheet. With 3 initial columns and captions
    // on CAMPO4, CAMPO5 and CAMPO7, the price columns are CAMPO4 and CAMPO5 only.
    if (c.didascalia.isEmpty()) break;
    c.larghezza = larghezza(intero(lista, QStringLiteral("COLONNADIM")), c.didascalia);
    c.prezzo = true;
    out.append(c);
  }
  if (manutenzione && intero(lista, QStringLiteral("VISCDDS")) != 0) {
    out.append({QStringLiteral("CODICE"), DizionMsg(1084, ditta), 1740, false, false});
    out.append({QStringLiteral("DESCRIZION"), DizionMsg(1383, ditta), 4900, false, false});
    out.append({QStringLiteral("PCPART"), DizionMsg(756, ditta), 2000, false, true});
    out.append({QStringLiteral("NOMENCL"), DizionMsg(1160, ditta), 2000, false, true});
  }
  return out;
}

// Positions count from 1, the same base as COLONNAINIZ, so a result can be compared with it
// directly; -1 means the field is not on the sheet.
int IndiceColonna(const QVector<ColonnaFoglio>& colonne, const QString& campo) {
  for (int i = 0; i < colonne.size(); ++i)
    if (colonne[i].campo.compare(campo, Qt::CaseInsensitive) == 0) return i + 1;
  return -1;
}

CondizioneSql ElencoListini() { return {QStringLiteral("SELECT * FROM tbList ORDER BY TITOLO, NUMERO_DOC"), {}}; }

// The order by SQZ is the order of the sheet, and SpazioRigaListino relies on it when it moves
// contents from one row to the next.
CondizioneSql RigheListino(qlonglong numeroDoc) {
  return {QStringLiteral("SELECT * FROM tbListt WHERE NUMERO_DOC = $1 ORDER BY SQZ"), {numeroDoc}};
}

// Empty both for a code of 0 or less, which is not looked up, and for a code the table does not
// have.
QString DescrizioneTipoChiamata(db::Connection& cn, qlonglong codice) {
  if (codice <= 0) return QString();
  const db::Result r = cn.execute(QStringLiteral("SELECT XXX FROM tbTipoCh WHERE CODICE = $1"), {codice});
  return r.rows() > 0 ? r.text(0, 0) : QString();
}

qlonglong CreaRigaListino(db::Connection& cn, qlonglong numeroDoc) {
  return cn.execute(QStringLiteral("INSERT INTO tbListt (NUMERO_DOC) VALUES ($1) RETURNING SQZ"), {numeroDoc}).value(0, 0).toLongLong();
}

// The title is cut to 50 characters; the list's number is assigned by the database and read back
// from the insert.
qlonglong CreaListino(db::Connection& cn, const QString& titolo) {
  return cn.execute(QStringLiteral("INSERT INTO tbList (TITOLO) VALUES ($1) RETURNING NUMERO_DOC"), {titolo.left(50)})
      .value(0, 0)
      .toLongLong();
}

// Returns 204 while the list still has rows, leaving the transaction uncommitted. The head is
// locked before that test, and its attachments are removed in the same transaction as the head.
int CancellaListino(db::Connection& cn, const ContestoDitta& ditta, qlonglong numeroDoc, QStringList& file) {
  file.clear();
  QStringList daCancellare;
  db::Transaction tx(cn);
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbList"), {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = $1"), {numeroDoc});
  // Rows still on the list: they go first, by the sheet's own deletion.
  if (cn.execute(QStringLiteral("SELECT EXISTS (SELECT 1 FROM tbListt WHERE NUMERO_DOC = $1)"), {numeroDoc}).value(0, 0).toBool()) return 204;
  CancellaAllegati(cn, ditta, cn.DefaultDatabase(), QStringLiteral("tbDocc"), 3007, QString(), numeroDoc, QString(), daCancellare);
  cn.execute(QStringLiteral("DELETE FROM tbList WHERE NUMERO_DOC = $1"), {numeroDoc});
  tx.commit();
  // Handed over only after the commit: if something throws earlier, the caller is left with an
  // empty list and has no file to act on for a price list that still exists.
  file = daCancellare;
  return 0;
}

// With `tutte` the whole list is emptied and `sqz` is ignored. The parameter list is built to
// match, since the condition then has no $2.
void CancellaRigheListino(db::Connection& cn, qlonglong numeroDoc, qlonglong sqz, bool tutte) {
  db::Transaction tx(cn);
  const QString dove = tutte ? QStringLiteral("NUMERO_DOC = $1") : QStringLiteral("NUMERO_DOC = $1 AND SQZ = $2");
  const QVariantList p = tutte ? QVariantList{numeroDoc} : QVariantList{numeroDoc, sqz};
  // The notes go in the same statement as their rows: never a note without its row
  // gone, nor a row gone with its notes left.
  CancellaBloccate(cn, cn.DefaultDatabase(), QStringLiteral("tbListt"), kSqz, dove, p, QStringLiteral("tbListtNote"),
                   QStringLiteral("SQZ IN (SELECT SQZ FROM tbListt WHERE %1)").arg(dove));
  tx.commit();
}

// Opens an empty row at `sqz` by moving contents down, not by renumbering. With rows 10, 11 and 15
// and a gap wanted at 11, a new row 16 is added, 15 moves into 16, 11 into 15, and 11 is blanked.
void SpazioRigaListino(db::Connection& cn, qlonglong numeroDoc, qlonglong sqz) {
  db::Transaction tx(cn);
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbListt"), kSqz, QStringLiteral("NUMERO_DOC = $1 AND SQZ >= $2"), {numeroDoc, sqz});
  // The contents that move. A column of tbListt left out of this list would stay on its old row
  // while the rest of the row shifts down.
  QStringList campi{QStringLiteral("CODDES"), QStringLiteral("CODICE"), QStringLiteral("DESCRIZION"), QStringLiteral("PCPART"),
                    QStringLiteral("NOMENCL")};
  for (int i = 1; i <= 14; ++i) campi.append(QStringLiteral("CAMPO%1").arg(i));
  QStringList sposta, svuota;
  for (const QString& c : campi) {
    sposta.append(QStringLiteral("%1 = s.%1").arg(c));
    svuota.append(QStringLiteral("%1 = NULL").arg(c));
  }
  // Each row and its notes take the place of the next one, all read as they stood
  // before the statement.
  const QString seguenti = QStringLiteral("WITH o AS (SELECT SQZ, lead(SQZ) OVER (ORDER BY SQZ) AS DOPO FROM tbListt "
                                          "WHERE NUMERO_DOC = $1 AND SQZ >= $2) ");
  db::Batch b(cn);
  // The new row has to come first: it gives the last row's contents a place to go, and the
  // statements below find it through lead() as the highest SQZ.
  b.add(QStringLiteral("INSERT INTO tbListt (NUMERO_DOC) VALUES ($1)"), {numeroDoc});
  b.add(seguenti + QStringLiteral("UPDATE tbListt t SET %1 FROM o JOIN tbListt s ON s.SQZ = o.SQZ WHERE t.SQZ = o.DOPO")
                       .arg(sposta.join(QStringLiteral(", "))),
        {numeroDoc, sqz});
  b.add(seguenti + QStringLiteral("UPDATE tbListtNote n SET SQZ = o.DOPO FROM o WHERE n.SQZ = o.SQZ AND o.DOPO IS NOT NULL"),
        {numeroDoc, sqz});
  // Blanking comes last, once the contents of this row have been copied into the next; done
  // earlier, they would be lost.
  b.add(QStringLiteral("UPDATE tbListt SET %1 WHERE NUMERO_DOC = $1 AND SQZ = $2").arg(svuota.join(QStringLiteral(", "))),
        {numeroDoc, sqz});
  b.run();
  tx.commit();
}

// If a cell has several notes, the one with the lowest ID is used each time. With `crea` a missing
// note is inserted without text, which TogliNotaVuota can remove again if nothing gets written in
// it.
std::optional<NotaCella> LeggiNotaCella(db::Connection& cn, qlonglong sqz, int col, bool crea) {
  if (sqz <= 0 || col <= 0) return std::nullopt;
  const QString leggi = QStringLiteral("SELECT ID, NOTE_VARIE FROM tbListtNote WHERE SQZ = $1 AND COL = $2 ORDER BY ID LIMIT 1");
  db::Result r = cn.execute(leggi, {sqz, col});
  if (r.rows() == 0 && crea)
    r = cn.execute(QStringLiteral("INSERT INTO tbListtNote (SQZ, COL) VALUES ($1, $2) RETURNING ID, NOTE_VARIE"), {sqz, col});
  if (r.rows() == 0) return std::nullopt;
  return NotaCella{r.value(0, 0).toLongLong(), r.text(0, 1)};
}

CondizioneSql RecordNotaCella(qlonglong id) { return {QStringLiteral("SELECT * FROM tbListtNote WHERE ID = $1"), {id}}; }

// The text is tested inside the DELETE itself, so a note that has been filled in meanwhile is
// kept. NULL and blanks only both count as empty; false means nothing was deleted.
bool TogliNotaVuota(db::Connection& cn, qlonglong id) {
  return cn.execute(QStringLiteral("DELETE FROM tbListtNote WHERE ID = $1 AND COALESCE(btrim(CAST(NOTE_VARIE AS text)), '') = ''"), {id})
             .affected() > 0;
}

// Splits a path into drive and remainder. With data drive "D:", "D:/img/a.jpg" gives an empty
// `rete` and "\img\a.jpg", while "C:\img\a.jpg" keeps `rete` "C:". An empty path returns 0 with
// both parts empty, which ScriviImmagine then stores as no image.
int PercorsoImmagine(const QString& percorso, const QString& unitDati, ImmagineListino& out) {
  out = {};
  const QString p = percorso.trimmed();
  if (p.isEmpty()) return 0;
  const QString sep = QString(p).replace(QLatin1Char('/'), QLatin1Char('\\'));
  // Only a whole segment ".." is refused; a name such as "a..b.jpg" passes. Slashes are converted
  // beforehand so that both separators are covered.
  for (const QString& parte : sep.split(QLatin1Char('\\')))
    if (parte.trimmed() == QLatin1String("..")) return 9750;
  if (sep.size() >= 2 && sep.at(1) == QLatin1Char(':')) {
    const QString unita = sep.left(1).toUpper();
    if (unita != unitDati.trimmed().left(1).toUpper()) out.rete = unita + QLatin1Char(':');
    out.pathh = sep.mid(2);
  } else {
    out.pathh = sep;
  }
  return 0;
}

// The reverse of PercorsoImmagine: a path stored without a drive opens on the current data drive,
// so "\img\a.jpg" becomes "E:\img\a.jpg" once that drive is E. The ".." test is repeated because
// the stored text may not have come through PercorsoImmagine.
QString PercorsoDaAprire(const QString& rete, const QString& pathh, const QString& unitDati) {
  const QString p = pathh.trimmed();
  if (p.isEmpty()) return QString();
  for (const QString& parte : QString(p).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\')))
    if (parte.trimmed() == QLatin1String("..")) return QString();
  QString prefisso = rete.trimmed();
  if (prefisso.isEmpty() && !unitDati.trimmed().isEmpty()) prefisso = unitDati.trimmed().left(1) + QLatin1Char(':');
  return prefisso + p;
}

void ScriviImmagine(db::Connection& cn, qlonglong numeroDoc, const ImmagineListino& img) {
  db::Transaction tx(cn);
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbList"), {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = $1"), {numeroDoc});
  cn.execute(QStringLiteral("UPDATE tbList SET RETE = $2, PATHH = $3 WHERE NUMERO_DOC = $1"), {numeroDoc, img.rete, img.pathh});
  tx.commit();
}

// Puts one price cell in the waiting rows with quantity 1, so unit price and total start out
// equal. Refusals, in order: 87 for a column that is not past the initial ones (including -1 from
// IndiceColonna), 145 for an empty cell, 223 for text that is no usable amount. `sqz` may be null.
int StageCella(db::Connection& cn, const ContestoDitta& ditta, long commessa, const IvaCommessa& iva, const RigaListino& riga, int colonna,
               int colonnaIniz, const QString& testoCella, qlonglong* sqz) {
  (void)ditta;
  if (colonna <= colonnaIniz) return 87;
  if (testoCella.trimmed().isEmpty()) return 145;
  double v = 0;
  if (!numeroDigitato(testoCella, v)) return 223;
  // Refused, not cut, when beyond what an amount holds.
  Denaro importo;
  try {
    importo = Denaro::Di(v);
  } catch (const MorvoError&) {
    return 223;
  }
  // CODICE_IVA receives the VAT percentage, not a code: CopiaStaged multiplies by it to obtain the
  // price with VAT.
  const db::Result r = cn.execute(
      QStringLiteral("INSERT INTO tbMovv (NUMERO_DOC, CODICE, DESCRIZION, PCPART, NOMENCL, UNITA_MIS1, UNITA_MIS2, QUANTITA, PREZZ_ACQU, "
                     "PREZZ_VEND, CODICE_IVA, ALIQCOD, PERC_IND) VALUES ($1, upper($2), upper($3), $4, $5, '', 1, 1, $6, $6, $7, $8, $9) "
                     "RETURNING SQZ"),
      {qlonglong(commessa), riga.codice.trimmed().left(15), riga.descrizione.trimmed().left(50), riga.pcpart, riga.nomencl,
       importo.perServer(), iva.percIva, iva.aliqCod, iva.percInd});
  if (sqz) *sqz = r.value(0, 0).toLongLong();
  return 0;
}

CondizioneSql RigheStaged(long commessa) {
  return {QStringLiteral("SELECT * FROM tbMovv WHERE NUMERO_DOC = $1 ORDER BY SQZ"), {qlonglong(commessa)}};
}

void AzzeraStaged(db::Connection& cn, long commessa) {
  db::Transaction tx(cn);
  CancellaBloccate(cn, cn.DefaultDatabase(), QStringLiteral("tbMovv"), kSqz, QStringLiteral("NUMERO_DOC = $1"), {qlonglong(commessa)});
  tx.commit();
}

void CancellaStaged(db::Connection& cn, qlonglong sqz) {
  db::Transaction tx(cn);
  CancellaBloccate(cn, cn.DefaultDatabase(), QStringLiteral("tbMovv"), kSqz, QStringLiteral("SQZ = $1"), {sqz});
  tx.commit();
}

// Works on a copy of `prima` and returns nothing on a bad number, an amount out of range or an
// unknown field, so the caller can keep the old values. An empty cell counts as 0.
std::optional<ImportiStaged> DigitaStaged(const ContestoDitta& ditta, const QString& campo, const QString& testoCella,
                                          const ImportiStaged& prima) {
  ImportiStaged out = prima;
  double v = 0;
  const QString c = campo.toUpper();
  if (testoCella.trimmed().isEmpty())
    v = 0;
  else if (!numeroDigitato(testoCella, v))
    return std::nullopt;
  try {
    if (c == QLatin1String("QUANTITA"))
      out.quantita = v;
    else if (c == QLatin1String("PREZZ_ACQU"))
      out.unitario = Denaro::Di(v).testo();
    else if (c == QLatin1String("PREZZ_VEND"))
      out.totale = Denaro::Di(v).testo();
    else
      return std::nullopt;
    const Denaro unit = out.unitario.isEmpty() ? Denaro() : Denaro::DaTesto(out.unitario);
    // The total follows from the other two amounts: quantity 3 at 12.50 gives 37.50 with two
    // decimals. An empty unit price counts as zero.
    out.totale = unit.per(Fattore::Di(out.quantita), std::clamp(ditta.NumDec, 0, Denaro::kDecimali)).testo();
  } catch (const MorvoError&) {
    return std::nullopt;
  }
  return out;
}

// Returns 5 when no row is waiting, and `copiate` is set only after the commit. The waiting rows
// stay in tbMovv, so a second call would insert them again unless AzzeraStaged has emptied them.
int CopiaStaged(db::Connection& cn, const ContestoDitta& ditta, const Tabelle& t, long numeroDoc, int* copiate) {
  db::Transaction tx(cn);
  // The job order's lock: one another workstation holds gets no row.
  BloccaRighe(cn, cn.DefaultDatabase(), t.testa, {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = $1"), {qlonglong(numeroDoc)});
  const int dec = std::clamp(ditta.CnfNumDecD, 0, Denaro::kDecimali);
  // The VAT price is computed on the server: 10.05 at 22 percent is 12.261, stored as 12.26 with
  // two decimals, and a NULL percentage adds nothing. The table name goes through SafeName because
  // it cannot be passed as a parameter; RETURNING supplies the count of rows copied.
  const db::Result r = cn.execute(
      QStringLiteral("INSERT INTO %1 (NUMERO_DOC, TIPO, CODICE, CODICE1, DESCRIZION, UNITA_MIS1, UNITA_MIS2, QUANTITA, QUANTITA1, QUANTITA2, "
                     "PREZZ_ACQU, PREZZ_SCONT, PREZZ_VEND, PREZZ_IVATO, CODICE_IVA, ALIQCOD, PERC_IND, PCPART, NOMENCL, DATACONS) "
                     "SELECT $1, 'V', CODICE, CODICE1, DESCRIZION, UNITA_MIS1, UNITA_MIS2, QUANTITA, QUANTITA, QUANTITA, PREZZ_ACQU, "
                     "PREZZ_ACQU, PREZZ_VEND, round(PREZZ_VEND + PREZZ_VEND * CAST(COALESCE(CODICE_IVA, 0) AS numeric) / 100, $2), "
                     "CODICE_IVA, ALIQCOD, PERC_IND, PCPART, NOMENCL, $3 FROM tbMovv WHERE NUMERO_DOC = $1 ORDER BY SQZ RETURNING SQZ")
          .arg(db::SafeName(t.righe)),
      {qlonglong(numeroDoc), dec, ditta.DataLav});
  if (r.rows() == 0) return 5;  // rolled back: nothing was there to copy
  tx.commit();
  if (copiate) *copiate = r.rows();
  return 0;
}

}  // namespace commesse
