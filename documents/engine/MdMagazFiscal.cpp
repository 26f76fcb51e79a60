/*
 * Keeps a mirror movement of a document in the fiscal register tables. MagazFiscal is the entry:
 * it normalises the reference, then either creates the header or finds it by cause and reference,
 * and goes on to delete the movement, add a line or take one away. A RegistroFiscale passed along
 * remembers the header last found or created, so that the following lines need no search, and can
 * hold the new lines back. In that case ScriviRegistroFiscale has to run before the caller
 * commits, since the held lines exist only in memory until then.
 */
#include "documents/engine/MdMagazFiscal.h"

#include "core/engine/Denaro.h"
#include "core/engine/Errore.h"
#include "core/engine/MdChiavi.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "documents/engine/MdCalcDoc.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

using namespace morvo;

namespace {

double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Gives Null for a null recordset, a column the recordset lacks or a position off the rows, so the
// callers read optional columns without testing first.
QVariant campo(const db::Recordset* rs, const char* name) {
  const QString n = QLatin1String(name);
  return rs && rs->HasField(n) && !rs->Eof() && !rs->Bof() ? rs->Value(n) : QVariant();
}
// An amount of the current row, from the column's digits.
Denaro importo(const db::Recordset* rs, const char* name) {
  const QString n = QLatin1String(name);
  return rs && rs->HasField(n) && !rs->Eof() && !rs->Bof() ? Denaro::DaCampo(rs->Fields(n)) : Denaro();
}

struct Tabelle {
  // The plain names go to the locking and deleting helpers, which take the catalog apart; T() and
  // R() give the qualified names for SQL text.
  QString catalogo, testa, righe;  // catalog, and the plain table names
  QString T() const { return db::SafeName(db::CheckedCatalog(catalogo) + QLatin1Char('.') + testa); }
  QString R() const { return db::SafeName(db::CheckedCatalog(catalogo) + QLatin1Char('.') + righe); }
};

Tabelle tabelle(const ContestoDitta& ditta) {
  return {ditta.nomeCatalogo(Db::Moviment), QStringLiteral("tbMov") + ditta.AnnoSfx, QStringLiteral("tbMovv") + ditta.AnnoSfx};
}

// Same value as the register holds it: numbers by value, texts trimmed.
bool uguale(const QVariant& a, const QVariant& b) {
  // Null and "" count as equal, so a blank column does not set off a header update. After that, 5
  // and "5.0" are equal as numbers; values that are not both numbers, such as dates, are compared
  // as text.
  if (vuoto(a) && vuoto(b)) return true;
  bool na = false, nb = false;
  const double da = a.toDouble(&na), db_ = b.toDouble(&nb);
  if (na && nb) return da == db_;
  return a.toString().trimmed() == b.toString().trimmed();
}

// The cache no longer stands on a header (its held-back lines stay).
void azzera(RegistroFiscale& c) {
  c.chiave = 0;
  c.causa = 0;
  c.riferimento.clear();
  c.data = c.deposito = c.codiceCf = c.codiceMrc = QVariant();
}

// The register header of the cause and reference: from the cache when it stands on
// it, otherwise looked for (and the cache set). 0 when there is none.
qlonglong trova(db::Connection& cn, const Tabelle& t, long causa, const QString& rif, RegistroFiscale* cache, bool usaCache) {
  // Cause and reference must both match, because one cache may serve different documents in turn.
  // A hit runs no query and does not count in `ricerche`.
  if (usaCache && cache && cache->chiave != 0 && cache->causa == causa && cache->riferimento == rif) return cache->chiave;
  const db::Result r = cn.execute(
      QStringLiteral("SELECT NUMERO_DOC, DATA, DEPOSITO, CODICE_CF, CODICE_MRC FROM %1 WHERE FISCMG = 1 AND CODICE_CAUS = $1 AND FATTFORN = $2")
          .arg(t.T()),
      {qlonglong(causa), rif});
  if (cache) {
    ++cache->ricerche;
    // Cleared before the result is looked at: when nothing is found the cache must not go on
    // pointing at the previous header.
    azzera(*cache);
  }
  if (r.rows() == 0) return 0;
  const qlonglong k = r.value(0, 0).toLongLong();
  if (cache) {
    cache->chiave = k;
    cache->causa = causa;
    cache->riferimento = rif;
    cache->data = r.value(0, 1);
    cache->deposito = r.value(0, 2);
    cache->codiceCf = r.value(0, 3);
    cache->codiceMrc = r.value(0, 4);
  }
  return k;
}

void crea(db::Connection& cn, const ContestoDitta& ditta, const Tabelle& t, IngressoFiscale& in, const db::Recordset* testa,
          RegistroFiscale* cache, qlonglong& chiave) {
  // `in` is the caller's own structure, so the text filled in here reaches the caller too; a
  // description already given is kept.
  if (vuoto(in.descrizioneCausa)) {
    if (in.causa == 5) in.descrizioneCausa = DizionMsg(795, ditta).toUpper();
    if (in.causa == 3) in.descrizioneCausa = DizionMsg(1116, ditta).toUpper();
  }
  // The reference is already normalised here, so the kind stands in its first two characters. A
  // "60" header is stored with Null brand and brand group.
  const bool sessanta = in.riferimento.startsWith(QLatin1String("60"));
  // The header takes its own key as its number in the one insert: the register rows
  // never stand numbered 0, even for an instant another workstation could see.
  const db::Result r = cn.execute(
      QStringLiteral("INSERT INTO %1 (NUMERO_DOC, NUMERO, DATA, DEPOSITO, CODICE_CF, NOMIN_CF, FATTFORN, FISCMG, NOMOVMAG, PREZZ_LIST, "
                     "CODICE_MRC, GRUPPO_MRC, CODICE_CAUS, DESC_CAUS, TIPO_CAUS, CLFR_CAUS, RICARSCON, ALIQCOD, PERC_IVA, PERC_IND, "
                     "ALIQIVA, VALUTA, CAMBIO, NUMDEC, NOTE) "
                     "SELECT k, k, $1, $2, $3, $4, $5, 1, 1, '1', $6, $7, $8, $9, $10, $11, COALESCE($12, 0), $13, $14, $15, $16, $17, 1, "
                     "$18, $19 FROM (SELECT %2 AS k) s RETURNING NUMERO_DOC")
          .arg(t.T(), ChiaveNuova(db::CheckedCatalog(t.catalogo) + QLatin1Char('.') + t.testa, QStringLiteral("NUMERO_DOC"))),
      {campo(testa, "DATA"), campo(testa, "DEPOSITO"), campo(testa, "CODICE_CF"), campo(testa, "NOMIN_CF"), in.riferimento,
       sessanta ? QVariant() : campo(testa, "CODICE_MRC"), sessanta ? QVariant() : campo(testa, "GRUPPO_MRC"), qlonglong(in.causa),
       in.descrizioneCausa.toString().trimmed(), in.tipoCausa, in.clfrCausa, campo(testa, "RICARSCON"), ditta.CnfIvaCod,
       double(ditta.PercIva), double(ditta.PercInd), ditta.AliqIva.left(30), ditta.ValutaNome, ditta.NumDec,
       QStringLiteral("FW-DOC. ") + LettereFiscali(in.riferimento)});
  // The server picks the key inside the INSERT, and RETURNING is how it gets back here.
  chiave = r.value(0, 0).toLongLong();
  // The cache now stands on the new header, so lines added next with the same cause and reference
  // find it without a search. It must hold the values just inserted, as aggiungiRiga compares the
  // document against them.
  if (cache) {
    cache->chiave = chiave;
    cache->causa = in.causa;
    cache->riferimento = in.riferimento;
    cache->data = campo(testa, "DATA");
    cache->deposito = campo(testa, "DEPOSITO");
    cache->codiceCf = campo(testa, "CODICE_CF");
    cache->codiceMrc = sessanta ? QVariant() : campo(testa, "CODICE_MRC");
  }
}

void aggiungiRiga(db::Connection& cn, const ContestoDitta& ditta, const Tabelle& t, const IngressoFiscale& in, const db::Recordset* testa,
                  const db::Recordset* riga, RegistroFiscale* cache, qlonglong chiave) {
  const bool sessanta = in.riferimento.startsWith(QLatin1String("60"));
  // The header in step with the document, when something it shows changed.
  QVariant data, deposito, cf, mrc;
  // trova has set the cache whenever there is one, so the query below serves the callers that pass
  // none.
  if (cache && cache->chiave == chiave) {
    data = cache->data;
    deposito = cache->deposito;
    cf = cache->codiceCf;
    mrc = cache->codiceMrc;
  } else {
    const db::Result h =
        cn.execute(QStringLiteral("SELECT DATA, DEPOSITO, CODICE_CF, CODICE_MRC FROM %1 WHERE NUMERO_DOC = $1").arg(t.T()), {chiave});
    if (h.rows() > 0) {
      data = h.value(0, 0);
      deposito = h.value(0, 1);
      cf = h.value(0, 2);
      mrc = h.value(0, 3);
    }
  }
  // Date and warehouse are written as a pair, even when only one of them differs.
  const bool cambiaData = !uguale(data, campo(testa, "DATA")) || !uguale(deposito, campo(testa, "DEPOSITO"));
  const bool cambiaCf = !uguale(cf, campo(testa, "CODICE_CF"));
  // A "60" header has no brand by design of crea; comparing it would put the document's brand back
  // in with the first line.
  const bool cambiaMrc = !sessanta && !uguale(mrc, campo(testa, "CODICE_MRC"));
  if (cambiaData || cambiaCf || cambiaMrc) {
    // The row is locked before the UPDATE, so a header held by another workstation stops the
    // operation here.
    BloccaRighe(cn, t.catalogo, t.testa, {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = $1"), {chiave});
    QStringList set;
    // The key is $1 and metti numbers each value by the list's new size: with a changed date and
    // party the text becomes DATA = $2, DEPOSITO = $3, CODICE_CF = $4 and so on. The value must
    // therefore be appended before its number is taken.
    QVariantList p{chiave};
    const auto metti = [&](const char* col, const QVariant& v) {
      p.append(v);
      set.append(QStringLiteral("%1 = $%2").arg(QLatin1String(col)).arg(p.size()));
    };
    if (cambiaData) {
      metti("DATA", campo(testa, "DATA"));
      metti("DEPOSITO", campo(testa, "DEPOSITO"));
    }
    // Only a changed party code brings name and price list along; a name edited under the same
    // code leaves the header as it is.
    if (cambiaCf) {
      metti("CODICE_CF", campo(testa, "CODICE_CF"));
      metti("NOMIN_CF", campo(testa, "NOMIN_CF"));
      metti("PREZZ_LIST", campo(testa, "PREZZ_LIST"));
    }
    if (cambiaMrc) {
      metti("CODICE_MRC", campo(testa, "CODICE_MRC"));
      metti("GRUPPO_MRC", campo(testa, "GRUPPO_MRC"));
    }
    cn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE NUMERO_DOC = $1").arg(t.T(), set.join(QStringLiteral(", "))), p);
    // Without this the next line of the same document would see the old values and update the
    // header again.
    if (cache && cache->chiave == chiave) {
      cache->data = campo(testa, "DATA");
      cache->deposito = campo(testa, "DEPOSITO");
      cache->codiceCf = campo(testa, "CODICE_CF");
      if (!sessanta) cache->codiceMrc = campo(testa, "CODICE_MRC");
    }
  }
  // The line, valued at its cost (at its original price in discount mode and for a
  // "60" reference).
  const double q = numero(campo(riga, "QUANTITA"));
  const bool orig = numero(campo(testa, "RICARSCON")) != 0 || sessanta;
  const Denaro costo = importo(riga, orig ? "PREZZ_ORIG" : "PREZZ_ACQU");
  // The line value is cost times quantity: 2.35 at quantity 4 gives 9.40. It goes to PREZZ_VEND
  // and is the base of PREZZ_IVATO.
  const Denaro vendita = costo.per(Fattore::Di(q));
  const QVariant prezzo = costo.perServer(), vend = vendita.perServer();
  const QVariant ivato = CalcTotIvato(0, vendita, campo(riga, "CODICE_IVA"), ditta.NumDec).perServer();
  // Columns taken over unchanged from the document line. One the line lacks is still named in the
  // INSERT, with Null, so a name added here must exist in the register's line table.
  static const char* const copiati[] = {"NUMERO", "CODICE", "CODICE1", "DESCRIZION", "UNITA_MIS1", "UNITA_MIS2", "QUANTITA", "PCPART",
                                        "ESCL", "CODICE_IVA", "ALIQCOD", "PERC_IND", "NOTE", "CODICE_CF", "OMAG", "VAR", "VAR1", "VX00",
                                        "VX1", "VX2", "VX3", "VX4", "VX5", "VX6", "VX7", "VX8", "VX9", "VX10", "CODDS", "CODDSSP",
                                        "CODDSVR"};
  // These eleven columns pair by position with the eleven values of `p` below, so both lists must
  // change together. Discounts are 0 and the three unit prices all hold the same cost.
  QStringList cols{QStringLiteral("NUMERO_DOC"), QStringLiteral("VALUTA"), QStringLiteral("SCON_RICAR"), QStringLiteral("SCONTO1"),
                   QStringLiteral("SCONTO2"), QStringLiteral("PREZZ_SCRC"), QStringLiteral("PREZZ_ACQU"), QStringLiteral("PREZZ_SCONT"),
                   QStringLiteral("PREZZ_ORIG"), QStringLiteral("PREZZ_VEND"), QStringLiteral("PREZZ_IVATO")};
  QVariantList p{chiave, 1, 0, 0, 0, 0, prezzo, prezzo, prezzo, vend, ivato};
  for (const char* c : copiati) {
    cols.append(QLatin1String(c));
    p.append(campo(riga, c));
  }
  // A "60" line leaves the three factors out of the INSERT, so they take the table's defaults.
  if (!sessanta) {
    for (const char* c : {"FATMLT1", "FATMLT2", "FATMLT3"}) {
      cols.append(QLatin1String(c));
      p.append(campo(riga, c));
    }
  }
  // Only the line waits; the header update above has already run. `colonne` is overwritten each
  // time and one list serves all the held lines, so these must share the same columns, as lines
  // with one reference do.
  if (cache && cache->differite) {
    cache->colonne = cols;
    cache->righe.append(p);
    return;
  }
  QStringList segni;
  for (int i = 1; i <= p.size(); ++i) segni.append(QStringLiteral("$%1").arg(i));
  cn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.R(), cols.join(QStringLiteral(", ")), segni.join(QStringLiteral(", "))),
             p);
}

}  // namespace

QString RiferimentoFiscale(const QString& riferimento) {
  // "12-345" has "-" as its third character and stays; "8-12" becomes " 8-12". This puts the kind
  // in the first two characters, where LettereFiscali and the "60" tests read it.
  QString r = riferimento.left(10);
  if (r.size() < 3 || r.at(2) != QLatin1Char('-')) r.prepend(QLatin1Char(' '));
  return r;
}

QString LettereFiscali(const QString& riferimento) {
  // One-digit kinds are keyed with their leading blank, as in the normalised reference: " 8-12"
  // gives " 8" and so "LT".
  static const QHash<QString, QString> lettere{
      {QStringLiteral("10"), QStringLiteral("SI")}, {QStringLiteral("16"), QStringLiteral("CR")}, {QStringLiteral("33"), QStringLiteral("IR")},
      {QStringLiteral("14"), QStringLiteral("CN")}, {QStringLiteral("13"), QStringLiteral("AI")}, {QStringLiteral("60"), QStringLiteral("CC")},
      {QStringLiteral(" 8"), QStringLiteral("LT")}, {QStringLiteral(" 9"), QStringLiteral("TT")}, {QStringLiteral("11"), QStringLiteral("PI")},
      {QStringLiteral("38"), QStringLiteral("AF")}, {QStringLiteral("12"), QStringLiteral("TD")}};
  return lettere.value(riferimento.left(2));
}

qlonglong MagazFiscal(db::Connection& cn, const ContestoDitta& ditta, IngressoFiscale& in, const db::Recordset* testa,
                      const db::Recordset* riga, RegistroFiscale* cache, QStringList& avvisi) {
  // These exits come before the transaction check, so a caller with the register switched off may
  // call outside a transaction.
  if (!ditta.CnfFiscMg || !in.avanti || in.causa == 0) return 0;
  const bool righe = in.modo == ModoFiscale::AggiungiRiga || in.modo == ModoFiscale::TogliRiga;
  // A line whose NUMERO is Null or 0 is not an article line and leaves no trace in the register.
  if (righe && numero(campo(riga, "NUMERO")) == 0) return 0;
  if (!cn.inTransaction())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("MagazFiscal"),
                     QStringLiteral("The fiscal register is written inside the transaction of its document."));
  // Must come before any search or insert, because FATTFORN is compared as exact text.
  in.riferimento = RiferimentoFiscale(in.riferimento);
  const Tabelle t = tabelle(ditta);
  qlonglong chiave = 0;
  {
    if (in.modo == ModoFiscale::Crea) {
      crea(cn, ditta, t, in, testa, cache, chiave);
      return chiave;
    }
    // Only adding a line trusts the cache; deleting and taking away search again, which also sets
    // the cache anew.
    chiave = trova(cn, t, in.causa, in.riferimento, cache, in.modo == ModoFiscale::AggiungiRiga);
    if (chiave == 0) {
      if (in.modo == ModoFiscale::AggiungiRiga)
        avvisi.append(DizionMsg(8, ditta) + QStringLiteral(" [") + DizionMsg(307, ditta) + QStringLiteral(" (%1/%2)]").arg(in.causa).arg(in.riferimento));
      // Deleting or taking away where no mirror exists is no error: it ends silently with 0.
      return 0;
    }
    switch (in.modo) {
      case ModoFiscale::Cancella:
        // Every row of the movement is ours before any goes: one another workstation
        // holds stops the whole deletion, with the document's.
        BloccaRighe(cn, t.catalogo, t.testa, {QStringLiteral("NUMERO_DOC")}, QStringLiteral("NUMERO_DOC = $1"), {chiave});
        CancellaBloccate(cn, t.catalogo, t.righe, {QStringLiteral("SQZ")}, QStringLiteral("NUMERO_DOC = $1"), {chiave});
        cn.execute(QStringLiteral("DELETE FROM %1 WHERE NUMERO_DOC = $1").arg(t.T()), {chiave});
        // Otherwise a later added line would hit the cache and be written under a key that no
        // longer has a header.
        if (cache && cache->chiave == chiave) azzera(*cache);
        break;
      case ModoFiscale::AggiungiRiga: aggiungiRiga(cn, ditta, t, in, testa, riga, cache, chiave); break;
      case ModoFiscale::TogliRiga: {
        const QString codice = campo(riga, "CODICE").toString();
        // Blank and Null variants match each other. Of two equal lines, say the same code twice at
        // quantity 5, only the one with the lowest SQZ goes. The search sees stored lines, not
        // those still waiting in the cache.
        const db::Result r = cn.execute(QStringLiteral("SELECT SQZ FROM %1 WHERE NUMERO_DOC = $1 AND COALESCE(CODICE, '') = $2 AND "
                                                       "COALESCE(VAR, '') = $3 AND COALESCE(VAR1, '') = $4 AND QUANTITA = $5 ORDER BY SQZ LIMIT 1")
                                            .arg(t.R()),
                                        {chiave, codice, campo(riga, "VAR").toString(), campo(riga, "VAR1").toString(),
                                         numero(campo(riga, "QUANTITA"))});
        if (r.rows() == 0) {
          avvisi.append(DizionMsg(460, ditta) + QLatin1Char(' ') + codice.trimmed() + QStringLiteral(" [") + DizionMsg(307, ditta) + QStringLiteral("]!"));
          // The header was found, so its key is returned although no line was removed.
          return chiave;
        }
        CancellaBloccate(cn, t.catalogo, t.righe, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {r.value(0, 0)});
        break;
      }
      default: break;
    }
  }
  return chiave;
}

qlonglong TrovaRegistroFiscale(db::Connection& cn, const ContestoDitta& ditta, long causa, const QString& riferimento) {
  if (!ditta.CnfFiscMg || causa == 0) return 0;
  // Reads the table afresh without a cache, and needs no open transaction since it changes
  // nothing.
  return trova(cn, tabelle(ditta), causa, RiferimentoFiscale(riferimento), nullptr, false);
}

void ScriviRegistroFiscale(db::Connection& cn, const ContestoDitta& ditta, RegistroFiscale& cache) {
  // Checks for no transaction itself: the caller runs it in the one that posted the lines, so that
  // they stand or fall with the document.
  if (cache.righe.isEmpty()) return;
  const Tabelle t = tabelle(ditta);
  // The lines go straight into their table by COPY, in their order (their SQZ follow
  // it): each value as its text, which the column's type reads exactly (2.35 as
  // "2.35"), Null as Null; the server takes no value of the whole row type apart.
  QByteArray dati;
  for (const QVariantList& r : cache.righe) {
    for (int i = 0; i < cache.colonne.size(); ++i) {
      if (i > 0) dati += '\t';
      // A row shorter than the column list is filled up with Null, as COPY refuses a line with too
      // few fields.
      db::Connection::CopyField(dati, i < r.size() && r[i].isValid() ? r[i] : QVariant());
    }
    dati += '\n';
  }
  QStringList cols;
  for (const QString& c : cache.colonne) cols.append(db::SafeColumn(c));
  cn.CopyIn(QStringLiteral("COPY %1 (%2) FROM STDIN").arg(t.R(), cols.join(QStringLiteral(", "))), dati);
  // Cleared only after the copy went through, so a second call writes nothing twice; `colonne` and
  // `differite` stay set for further lines.
  cache.righe.clear();
}
