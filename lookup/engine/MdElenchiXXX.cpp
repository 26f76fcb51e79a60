#include "lookup/engine/MdElenchiXXX.h"

#include "core/engine/ContestoDitta.h"
#include "lookup/engine/MdElenchiConti.h"
#include "platform/db/Connection.h"

using namespace morvo;

namespace {

// "column begins with $n", as every search compares texts, the typed text's "%"
// and "_" kept as wildcards.
QString prefisso(const QString& column, int n) {
  return ComeRicerca(column, QStringLiteral("$%1").arg(n)) + QStringLiteral(" ESCAPE ''");
}

// The row limit of the quick lists: none while nothing is typed, CnfLimitMgTop
// unless "%" (everything) is typed; no limit without CnfFastExe.
QString limiteRapido(const QString& typed, const ContestoDitta& ditta) {
  if (!ditta.CnfFastExe) return QString();
  if (typed.isEmpty()) return QStringLiteral(" LIMIT 0");
  if (typed != QLatin1String("%")) return QStringLiteral(" LIMIT ") + QString::number(ditta.CnfLimitMgTop);
  return QString();
}

QString ordineArticoli(const ContestoDitta& ditta) {
  return ditta.CnfOrdCD == 1 ? QStringLiteral("CODICE") : QStringLiteral("DESCRIZION");
}

}  // namespace

// ---- The code tables by title ---------------------------------------------------------------

ElencoXXX ElencoSeekXXX(const QString& title) {
  ElencoXXX l;
  l.tag = title;
  if (title.startsWith(QLatin1String("Grupp"))) {
    l.famiglia = FamigliaXXX::Gruppi;
    l.tag = title == QLatin1String("Gruppi Merceologici (Articoli)") ? title : QStringLiteral("Gruppi Merceologici");
    l.didascalia = 1131;
    l.sorgente = QStringLiteral("SELECT * FROM tbGrpMrc ORDER BY TIPO");
  } else if (title.startsWith(QLatin1String("Automezzi"))) {
    l.famiglia = FamigliaXXX::Automezzi;
    l.didascalia = 1133;
    l.sorgente = QStringLiteral("tbAuto");
  } else if (title.startsWith(QLatin1String("Tipologie"))) {
    l.famiglia = FamigliaXXX::Tipologie;
    l.didascalia = 1134;
    l.sorgente = QStringLiteral("SELECT * FROM tbTipologie ORDER BY TIPANA");
  } else if (title == QLatin1String("Colori Materiale")) {
    l.famiglia = FamigliaXXX::Colori;
    l.didascalia = 1540;
    l.sorgente = QStringLiteral("SELECT * FROM tbColori WHERE DISATT = 0 ORDER BY XXX");
  } else if (title.startsWith(QLatin1String("Piano dei Conti"))) {
    l.famiglia = FamigliaXXX::Conti;
    l.didascalia = 1126;
    l.catalogo = Db::Contab;
    l.sorgente = SqlPianoConti();
  } else if (title.startsWith(QLatin1String("Schede di Lavorazione")) || title == QLatin1String("Scheda Lavoro (Produzione)")) {
    l.famiglia = FamigliaXXX::SchedeLavoro;
    l.didascalia = 1136;
    l.catalogo = Db::Articoli;
    l.sorgente = QStringLiteral("tbFas");
  } else if (title.startsWith(QLatin1String("Centri di Lavoro")) || title.startsWith(QLatin1String("Centri Lavoro"))) {
    l.famiglia = FamigliaXXX::CentriLavoro;
    l.didascalia = 1137;
    l.catalogo = Db::Articoli;
    l.sorgente = QStringLiteral("SELECT * FROM tbCC ORDER BY DESCRIZION");
  } else if (title.startsWith(QLatin1String("Operatori")) || title.startsWith(QLatin1String("Ricerca Operatori"))) {
    l.famiglia = FamigliaXXX::Operatori;
    l.didascalia = 1138;
    l.catalogo = Db::Articoli;
    l.sorgente = QStringLiteral("SELECT * FROM tbOperat ORDER BY Nominativo");
  } else if (title == QLatin1String("Utenti Connessi")) {
    l.famiglia = FamigliaXXX::Utenti;
    l.didascalia = 1140;
    l.catalogo = Db::Ditte;
    l.sorgente = QStringLiteral("SELECT * FROM tbConness ORDER BY SW, DATA, ORA");
  }
  return l;
}

// ---- The code tables by purpose ---------------------------------------------------------------

ElencoUsoXXX ElencoSeekXXXRs(const QString& purpose, const CondizioneSql& extra, const ContestoDitta& ditta) {
  ElencoUsoXXX e;
  e.valido = true;
  e.sql.params = extra.params;
  QString& q = e.sql.sql;
  if (purpose == QLatin1String("Aliquote Iva")) {
    q = QStringLiteral("SELECT CODICE_IVA, TIPO, PERC_IVA, PERC_IND FROM tbAlqIva ORDER BY CODICE_IVA");
  } else if (purpose.startsWith(QLatin1String("Varianti"))) {
    q = QStringLiteral("SELECT * FROM ") +
        (purpose.endsWith(QLatin1Char('2')) ? QStringLiteral("tbVarianti1") : QStringLiteral("tbVarianti")) +
        QStringLiteral(" ORDER BY ORD, XXX");
  } else if (purpose == QStringLiteral("N° Lotto")) {
    e.catalogo = Db::Bolle;
    q = QStringLiteral("SELECT NUMERO, NUMEROBIS, DATA, FATTFORN, NOMIN_CF FROM ") + db::SafeName(QStringLiteral("tbMovCar") + ditta.AnnoSfx) +
        QStringLiteral(" ORDER BY NUMERO, NUMEROBIS");
  } else if (purpose == QLatin1String("Codici Materia Prima") || purpose == QLatin1String("Codici Materia Prima-2")) {
    e.catalogo = Db::Articoli;
    // Opens empty: rows come only from what the user types.
    q = QStringLiteral("SELECT CODICE, CODMP, CODMP1, DESCRIZION FROM tbArticoli LIMIT 0");
  } else if (purpose == QStringLiteral("N° Descrizione (E-Mail)")) {
    e.catalogo = Db::XImpostaz;
    q = QStringLiteral("SELECT SQZ, OGGETTO FROM tbMailLoc ORDER BY SQZ");
  } else if (purpose == QLatin1String("Reparti")) {
    q = QStringLiteral("SELECT * FROM tbReparti");
  } else if (purpose.startsWith(QLatin1String("Centri Lavoro (Produzione)"))) {
    e.catalogo = Db::Articoli;
    q = QStringLiteral("SELECT * FROM tbCC ORDER BY DESCRIZION");
  } else if (purpose == QLatin1String("Automezzi")) {
    q = QStringLiteral("SELECT * FROM tbAuto");
  } else if (purpose == QLatin1String("Tipologie Liste Prelievo")) {
    e.catalogo = Db::Commesse;
    q = QStringLiteral("SELECT * FROM tbTipoLP ORDER BY XXX");
  } else if (purpose == QLatin1String("Tipo Chiamate")) {
    e.catalogo = Db::Commesse;
    q = QStringLiteral("SELECT * FROM tbTipoCh ORDER BY XXX");
  } else if (purpose.startsWith(QLatin1String("Operatori"))) {
    e.catalogo = Db::Articoli;
    q = QStringLiteral("SELECT CODICE, NOMINATIVO FROM tbOperat ORDER BY NOMINATIVO");
  } else if (purpose.startsWith(QLatin1String("Colori"))) {
    q = QStringLiteral("SELECT * FROM tbColori WHERE DISATT = 0 ORDER BY XXX");
  } else if (purpose == QLatin1String("Piani Produttivi")) {
    e.catalogo = Db::Produz;
    q = QStringLiteral("SELECT CODICE, DESCRIZION1 FROM tbPianoP ORDER BY CODICE");
  } else if (purpose == QLatin1String("Banche")) {
    e.catalogo = Db::XImpostaz;
    q = QStringLiteral("SELECT RIFBANCA, NOMINATIVO FROM tbBanche WHERE length(NOMINATIVO) > 0");
  } else if (purpose == QLatin1String("Nomenclature")) {
    e.catalogo = Db::Anni;
    q = QStringLiteral("SELECT * FROM tbItNomencl") + (extra.vuota() ? QString() : QStringLiteral(" WHERE ") + extra.sql);
  } else if (purpose.startsWith(QLatin1String("Gruppi"))) {
    q = QStringLiteral("SELECT * FROM tbGrpMrc ORDER BY TIPO");
  } else {
    e = ElencoUsoXXX();
  }
  return e;
}

// ---- The picker's searches --------------------------------------------------------------------

CondizioneSql SqlRicercaDigitataXXX(const QString& tag, const QString& typed, const QString& columns, const QString& anno,
                                    int limit) {
  const bool jobOrders = tag == QStringLiteral("Qualità - Commesse");
  CondizioneSql q;
  QString cond;
  if (!typed.isEmpty()) {
    q.params << typed + QLatin1Char('%');
    cond = QStringLiteral(" WHERE ") + prefisso(jobOrders ? QStringLiteral("DESCRIZIONE") : QStringLiteral("CODICE"), 1);
  }
  if (tag == QLatin1String("Scheda Produzione"))
    q.sql = QStringLiteral("SELECT NUMERO_DOC, DATA, NUMERO, CODICE, DESCRIZION, LOTTO, CODICE_MAT, COLOR FROM tbSdPrd") + cond +
            QStringLiteral(" ORDER BY CODICE, CODICE_CF, LOTTO");
  else if (jobOrders)
    q.sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + db::SafeName(QStringLiteral("tbCom") + anno) + cond +
            QStringLiteral(" ORDER BY NUMERO_DOC");
  else
    q.sql = QStringLiteral("SELECT CODICE, CODMP, CODMP1, DESCRIZION FROM tbArticoli") + cond + QStringLiteral(" ORDER BY CODICE");
  q.sql += QStringLiteral(" LIMIT ") + QString::number(limit);
  return q;
}

CondizioneSql SqlCommesseXXX(const QString& columns, const QString& anno, const QString& typed, const ContestoDitta& ditta) {
  CondizioneSql q;
  QString cond;
  if (!typed.isEmpty()) {
    q.params << typed;
    cond = QStringLiteral(" WHERE NUMERO_DOC = $1");
  }
  q.sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + db::SafeName(QStringLiteral("tbCom") + anno) + cond +
          QStringLiteral(" ORDER BY NUMERO_DOC") + limiteRapido(typed, ditta);
  return q;
}

CondizioneSql SqlArticoliXXX(const QString& column, const QString& typed, const ContestoDitta& ditta) {
  const QString col = db::SafeColumn(column);
  CondizioneSql q;
  QString cond;
  if (!typed.isEmpty()) {
    q.params << typed + QLatin1Char('%');
    cond = QStringLiteral(" WHERE ") + prefisso(col, 1);
  }
  q.sql = QStringLiteral("SELECT NUMERO, CODICE, DESCRIZION FROM tbArticoli") + cond + QStringLiteral(" ORDER BY ") + col +
          limiteRapido(typed, ditta);
  return q;
}

CondizioneSql SqlPrimoArticoloXXX(const QString& column, const QString& typed) {
  const QString col = db::SafeColumn(column);
  return {QStringLiteral("SELECT NUMERO FROM tbArticoli WHERE ") + prefisso(col, 1) + QStringLiteral(" ORDER BY ") + TestoRicerca(col) +
              QStringLiteral(", NUMERO"),
          {typed + QLatin1Char('%')}};
}

QString SqlOrdinaXXX(bool sottoconti, const QString& column) {
  return QStringLiteral("SELECT * FROM ") + db::SafeName(sottoconti ? QStringLiteral("tbPConti") : QStringLiteral("tbFas")) +
         (sottoconti ? QStringLiteral(" WHERE ") + CondizioneSottoconti() : QString()) + QStringLiteral(" ORDER BY ") +
         db::SafeColumn(column);
}

// ---- What the confirm reads ---------------------------------------------------------------------

CondizioneSql SqlRigaLancioXXX(qlonglong codLanc, qlonglong rifDist) {
  return {QStringLiteral("SELECT SQZ FROM tbLancc WHERE CODLANC = $1 AND SQZ = $2"), {codLanc, rifDist}};
}

CondizioneSql SqlScontoCentroXXX(qlonglong centre, qlonglong party) {
  return {QStringLiteral("SELECT SCON_RICAR FROM tbCCSc WHERE CODICE = $1 AND CODICE_CF = $2 LIMIT 1"), {centre, party}};
}

// ---- The small pickers ---------------------------------------------------------------------------

CondizioneSql SqlFornitoriArticolo(long article) {
  return {QStringLiteral("SELECT * FROM tbArtForn WHERE NUMERO = $1 ORDER BY NOMINATIVO"), {qlonglong(article)}};
}

QString SqlClientiVuoto() { return QStringLiteral("SELECT CODICE FROM tbClienti LIMIT 0"); }

QString SqlArticoliMg(const ContestoDitta& ditta) {
  return QStringLiteral("SELECT NUMERO, CODICE, DESCRIZION FROM tbArticoli ORDER BY ") + ordineArticoli(ditta) +
         (ditta.CnfFastExe && ditta.CnfQrySel ? QStringLiteral(" LIMIT 0") : QString());
}

CondizioneSql SqlSediParte(const QString& kind, long party) {
  return {QStringLiteral("SELECT * FROM tbSedi%1 WHERE CODICE = $1 ORDER BY SQZ")
              .arg(kind == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("C")),
          {qlonglong(party)}};
}

QString SqlValute() { return QStringLiteral("SELECT * FROM tbValute ORDER BY XXX"); }

CondizioneSql SqlBanche(const QString& typed, const ContestoDitta& ditta) {
  const bool italy = ditta.CodIso == QLatin1String("IT");
  CondizioneSql q;
  QString where;
  if (!typed.isEmpty()) {
    q.params << typed + QLatin1Char('%');
    where = QStringLiteral(" WHERE ") + ComeRicerca(QStringLiteral("BANCA"), QStringLiteral("$1"));
  }
  const int rows = typed.isEmpty() && ditta.CnfFastExe ? 0 : 17;
  q.sql = italy ? QStringLiteral("SELECT * FROM tbBanche") + where + QStringLiteral(" ORDER BY BANCA, ABI, CAB")
                : QStringLiteral("SELECT * FROM tbBancheXX") + where + QStringLiteral(" ORDER BY BANCA, RN, SWIFT");
  q.params << rows;
  q.sql += QStringLiteral(" LIMIT $%1").arg(q.params.size());
  return q;
}

CondizioneSql SqlComuni(const QString& columns, const ContestoDitta& ditta) {
  return {QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM tbComuni ORDER BY COMUNE LIMIT $1"), {ditta.CnfFastExe ? 0 : 22}};
}

QString SqlGruppiMerceologici() { return QStringLiteral("SELECT CODICE_MRC, TIPO FROM tbGrpMrc ORDER BY TIPO"); }

QString SqlMarche() { return QStringLiteral("SELECT CODICE, MARCA FROM tbMarche ORDER BY MARCA"); }

QString SqlCategorie(bool soloPrincipali) {
  return soloPrincipali ? QStringLiteral("SELECT * FROM tbSettori WHERE SOTTOCATEGORIA IS NULL OR RTrim(SOTTOCATEGORIA) = '' ORDER BY XXX")
                        : QStringLiteral("SELECT * FROM tbSettori ORDER BY XXX");
}

// ---- The positioned searches of the code lists ------------------------------------------------------

namespace {

bool startsWithAny(const QString& tag, std::initializer_list<const char*> heads) {
  for (const char* h : heads)
    if (tag.startsWith(QString::fromUtf8(h))) return true;
  return false;
}

bool isAny(const QString& tag, std::initializer_list<const char*> texts) {
  for (const char* t : texts)
    if (tag == QString::fromUtf8(t)) return true;
  return false;
}

}  // namespace

QString CriterioRicercaXXX(const QString& tag) {
  const QString like = QStringLiteral(" LIKE '");
  if (tag == QLatin1String("Tipologie Liste Prelievo")) return QStringLiteral("XXX") + like;
  if (tag.startsWith(QLatin1String("Tipologie"))) return QStringLiteral("TIPANA") + like;
  if (tag.startsWith(QLatin1String("Automezzi"))) return QStringLiteral("MEZZOTRASP") + like;
  if (isAny(tag, {"Categoria", "Valute", "Nomenclature", "Tipo Chiamate"}) ||
      startsWithAny(tag, {"Varianti", "Reparti", "Colori Materiale"}))
    return QStringLiteral("XXX") + like;
  if (tag.startsWith(QLatin1String("Gruppi")) || tag == QLatin1String("Aliquote Iva")) return QStringLiteral("TIPO") + like;
  if (startsWithAny(tag, {"Schede di Lavorazione", "Centri di Lavoro", "Centri Lavoro (Produzione)"}) ||
      isAny(tag, {"Scheda Lavoro (Produzione)", "Qualità - Centri Lavoro"}))
    return QStringLiteral("DESCRIZION") + like;
  if (tag == QStringLiteral("N° Lotto")) return QStringLiteral("FATTFORN") + like;
  if (tag == QLatin1String("Movimenti di Produzione (Produzione)")) return QStringLiteral("DESCRLANC") + like;
  if (tag == QLatin1String("Piani Produttivi")) return QStringLiteral("DESCRIZION1") + like;
  if (tag.startsWith(QLatin1String("Piano dei Conti")) || tag == QLatin1String("Piano Conti Analitico"))
    return QStringLiteral("DESCR1") + like;
  if (tag.startsWith(QLatin1String("Causali Analitiche")) || tag == QLatin1String("Elenco Causali"))
    return QStringLiteral("CAUSALE") + like;
  if (tag.startsWith(QLatin1String("Centri di Costo"))) return QStringLiteral("CENTRO") + like;
  if (tag == QLatin1String("Elenco SottoConti")) return QStringLiteral("CODCONTO <> '999999' AND DESCR1") + like;
  if (tag == QLatin1String("Banche") || startsWithAny(tag, {"Operatori", "Ricerca Operatori"}))
    return QStringLiteral("NOMINATIVO") + like;
  if (tag == QLatin1String("Elenco Categorie")) return QStringLiteral("CATEGORIA") + like;
  if (tag == QStringLiteral("Qualità - Funzioni Aziendali")) return QStringLiteral("SIGLA") + like;
  if (tag == QStringLiteral("Qualità - Lista Prelievo")) return QStringLiteral("CODICE1") + like;
  return QString();
}

QString CriterioCodiceXXX(const QString& tag) {
  if (tag == QStringLiteral("Qualità - Commesse")) return QStringLiteral("NUMERO_DOC = ");
  if (tag.endsWith(QLatin1String("Elenco SottoConti")) || tag.startsWith(QLatin1String("Piano dei Conti")))
    return QStringLiteral("CODCONTO <> '999999' AND CODCONTO LIKE '");
  if (tag.contains(QLatin1String("Tipologie"))) return QStringLiteral("XXX LIKE '");
  return QString();
}

// ---- The plain article pick -------------------------------------------------------------------------

QString CriterioVariante(const QString& variante) {
  QString v = variante.trimmed();
  return QStringLiteral("VAR = '") + v.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

QString SqlSceltaArticoli(const QString& warehouse, const QString& condition, const ContestoDitta& ditta) {
  QString wh = warehouse.trimmed();
  if (wh == QLatin1String("1")) wh.clear();
  const QString counters = db::SafeName(QStringLiteral("tbArt") + wh);
  const QString where = condition.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition.trimmed();
  return QStringLiteral("SELECT tbArticoli.NUMERO, CODICE, DESCRIZION, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_VEN1, QTAPROD,"
                        " VARVAR, DIST, SCORTA_MIN, UNITA_MIS1, UNITA_MIS2, PCPARTV, CODICE_MAT, TRATT_SUP, TRATT_TER, REVV, CODICE_CAT"
                        " FROM tbArticoli INNER JOIN ") +
         counters + QStringLiteral(" ON tbArticoli.NUMERO = ") + counters + QStringLiteral(".NUMERO") + where +
         QStringLiteral(" ORDER BY ") + ordineArticoli(ditta) + (ditta.CnfFastExe && ditta.CnfQrySel ? QStringLiteral(" LIMIT 0") : QString());
}

// ---- The source-document picker -------------------------------------------------------------------------

CondizioneSql SqlDocumentiAperti(bool commesse, const QString& anno, const QString& columns, const QString& name,
                                 bool ultimiPrima) {
  constexpr int kUltimi = 26;
  const QString table = commesse ? db::SafeName(QStringLiteral("tbCom") + anno) : db::SafeName(QStringLiteral("tbMovOC"));
  CondizioneSql q{QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE RUNDOC = 0"), {}};
  if (!name.isEmpty()) {
    q.params << name + QLatin1Char('%');
    q.sql += QStringLiteral(" AND ") + ComeRicerca(QStringLiteral("NOMIN_CF"), QStringLiteral("$%1").arg(q.params.size()));
  }
  q.sql += QStringLiteral(" ORDER BY NUMERO_DOC");
  if (ultimiPrima) q.sql += QStringLiteral(" DESC");
  // The quick list: the newest open documents only, until a name is typed.
  if (ultimiPrima && name.isEmpty()) {
    q.params << kUltimi;
    q.sql += QStringLiteral(" LIMIT $%1").arg(q.params.size());
  }
  return q;
}
