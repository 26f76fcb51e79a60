#include "stock/engine/MdImportArt.h"

#include "articles/engine/MdArticoli.h"

#include <QFile>
#include <QSet>

#include "articles/engine/MdNewArt.h"
#include "documents/engine/MdCalcDoc.h"
#include "lookup/engine/MdStdVal.h"
#include "parties/engine/RigaCF.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Format.h"
#include "platform/sys/TextFile.h"
#include "stock/engine/MdTotRiga.h"

using namespace morvo;

namespace {

// A number of the file as the user's numbers are read ("1.234,5", "2.5"); an empty
// text is 0; `ok` false for a text that is no number.
double numeroTesto(const QString& text, bool* ok = nullptr) {
  if (ok) *ok = true;
  if (text.trimmed().isEmpty()) return 0;
  double v = 0;
  if (!ReadNumber(text, v)) {
    if (ok) *ok = false;
    return 0;
  }
  return v;
}

// A column value as a number (Null and blanks 0).
double valore(const QVariant& v) {
  if (v.isNull()) return 0;
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? d : numeroTesto(v.toString());
}

}  // namespace

ImpostazioniImport ImpostazioniImport::Da(const db::Recordset& r) {
  ImpostazioniImport s;
  const auto i = [&](const char* f) { return int(valore(r.Value(QLatin1String(f)))); };
  s.percorso = Testo(r.Value(QStringLiteral("PATHFILEA"))).trimmed();
  s.inizRif = i("INIZRIF");
  s.inizCod = i("INIZCOD");
  s.inizQta = i("INIZQTA");
  s.inizDes = i("INIZDES");
  s.separatore = Testo(r.Value(QStringLiteral("SEPARAT")));
  s.dopoRec = i("DOPOREC");
  s.cancFile = Vero(r.Value(QStringLiteral("CANCFILE")));
  s.prezzi = Vero(r.Value(QStringLiteral("PREZZI")));
  s.azzera = r.HasField(QStringLiteral("RESETFLD")) && Vero(r.Value(QStringLiteral("RESETFLD")));
  return s;
}

QString TestoFileImport(const QString& localPath, bool* ok) {
  QFile f(localPath);
  if (!f.open(QIODevice::ReadOnly)) {
    if (ok) *ok = false;
    return {};
  }
  if (ok) *ok = true;
  return sys::DecodeText(f.readAll());
}

QList<QStringView> RigheDiTesto(const QString& text) {
  QList<QStringView> lines;
  const QChar* d = text.constData();
  const qsizetype n = text.size();
  qsizetype from = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = d[i].unicode();
    if (c != u'\n' && c != u'\r') continue;
    lines.append(QStringView(d + from, i - from));
    if (c == u'\r' && i + 1 < n && d[i + 1].unicode() == u'\n') ++i;
    from = i + 1;
  }
  if (from < n) lines.append(QStringView(d + from, n - from));
  return lines;
}

QStringList RigheFileImport(const QString& localPath, bool* ok) { return sys::ReadLines(localPath, ok); }

namespace {

// A field of a line in fixed columns: from column `from` (counted from 1) for
// `length` characters (to the end when negative).
QString colonne(const QString& line, int from, int length) {
  if (from < 1) return QString();
  return length < 0 ? line.mid(from - 1) : line.mid(from - 1, qMax(0, length));
}

}  // namespace

LetturaImport LeggiRigheImport(const QStringList& lines, const ImpostazioniImport& s) {
  return LeggiRigheImport(RigheDaLista(lines), s, true);
}

LetturaImport LeggiRigheImport(const FonteRighe& fonte, const ImpostazioniImport& s, bool tieni) {
  LetturaImport out;
  const bool fisse = s.inizCod > 0;
  const QChar sep = s.separatore.isEmpty() ? QChar() : s.separatore.at(0);
  static const QString kRif = QStringLiteral("RIFOCF"), kCod = QStringLiteral("CODICE"), kQta = QStringLiteral("QUANTITA"),
                       kDes = QStringLiteral("DESCRIZION");
  static const LimiteCampo lCod = LimiteColonna(kCod), lQta = LimiteColonna(kQta), lDes = LimiteColonna(kDes);
  QString line;
  bool senzaFine = false;
  int n = 0;
  const auto sbaglia = [&](int riga, int errore) {
    out.rigaErrata = riga;
    out.errore = errore;
    if (!out.rifiuto.presente()) out.rifiuto = RifiutoFile{riga, errore, {}, {}};
    out.righe.clear();
    return out;
  };
  const auto rifiutata = [&](int riga) {
    out.rigaErrata = riga;
    out.errore = out.rifiuto.motivo;
    out.righe.clear();
    return out;
  };
  while (fonte(line, senzaFine)) {
    ++n;
    if (n <= s.dopoRec) continue;
    ++out.lette;
    RigaImport r;
    r.riga = n;
    QString rif, qta;
    bool corta = false, troncata = false;
    if (fisse) {
      if (s.inizRif > 0) rif = colonne(line, s.inizRif, s.inizCod - s.inizRif - 1).trimmed();
      r.codice = colonne(line, s.inizCod, s.inizQta - s.inizCod - 1).trimmed();
      qta = colonne(line, s.inizQta, s.inizDes > s.inizQta ? s.inizDes - s.inizQta - 1 : -1);
      if (s.inizDes > 0) r.descrizione = colonne(line, s.inizDes, -1);
      corta = line.size() < s.inizQta;
      troncata = senzaFine && s.inizDes > 0 && line.size() < s.inizDes;
    } else {
      QStringList parts = line.split(sep);
      int i = 0;
      if (s.inizRif > 0) rif = parts.value(i++).trimmed();
      r.codice = parts.value(i++).trimmed();
      corta = parts.size() <= i;
      qta = parts.value(i++);
      troncata = senzaFine && s.inizDes > 0 && parts.size() <= i;
      // The description is the rest of the line after the separator that ends the
      // quantity, when at least two characters follow it.
      if (parts.size() > i) {
        const QString rest = QStringList(parts.mid(i)).join(sep);
        if (rest.size() > 1) r.descrizione = rest;
      }
    }
    // No field of any line, read or not, holds a control character.
    if (!VerificaControllo(r.codice, kCod, n, out.rifiuto)) return rifiutata(n);
    // A line without a code is only read.
    if (r.codice.isEmpty()) {
      if (!VerificaRiga(line, n, out.rifiuto)) return rifiutata(n);
      continue;
    }
    // A last line cut off in its fields is no line the program wrote.
    if (senzaFine && (corta || troncata)) {
      RifiutaTroncata(n, out.rifiuto);
      return rifiutata(n);
    }
    if (corta) return sbaglia(n, kImportCorta);
    if (r.codice.size() > lCod.lunghezza) return sbaglia(n, kImportCodice);
    if (qta.trimmed().isEmpty()) return sbaglia(n, kImportQta);
    {
      RifiutoFile f;
      if (!LeggiNumeroCampo(qta, kQta, lQta, n, r.quantita, f)) {
        if (f.motivo == kCampoNonNumero) return sbaglia(n, kImportQta);
        out.rifiuto = f;
        return rifiutata(n);
      }
    }
    if (!rif.isEmpty()) {
      qlonglong v = 0;
      RifiutoFile f;
      if (!LeggiInteroCampo(rif, kRif, n, v, f)) {
        if (f.motivo == kCampoNonIntero) return sbaglia(n, kImportRif);
        out.rifiuto = f;
        return rifiutata(n);
      }
      r.riferimento = int(v);
    }
    r.descrizione = r.descrizione.trimmed();
    if (!VerificaTesto(r.descrizione, kDes, lDes, n, out.rifiuto) || !VerificaRiga(line, n, out.rifiuto)) return rifiutata(n);
    if (tieni) out.righe.append(r);
    ++out.conCodice;
  }
  return out;
}

LetturaImport LeggiFileImport(const QString& localPath, const ImpostazioniImport& s, const LettoreImport::Avanzamento& avanzamento,
                              bool* letto) {
  // The whole file checked first, keeping nothing; a good one read again for its rows.
  LetturaImport esito;
  for (const bool tieni : {false, true}) {
    LettoreImport lettore(tieni ? LettoreImport::Avanzamento() : avanzamento);
    if (!lettore.open(localPath)) {
      if (letto) *letto = false;
      return {};
    }
    if (letto) *letto = true;
    esito = LeggiRigheImport(lettore.fonte(), s, tieni);
    if (lettore.rifiuto().presente()) {
      esito.righe.clear();
      esito.rifiuto = lettore.rifiuto();
      esito.rigaErrata = int(esito.rifiuto.linea);
      esito.errore = esito.rifiuto.motivo;
    }
    if (!esito.ok()) return esito;
  }
  return esito;
}

PrezziImport PrezziRigaImport(const RegoleRiga& r, const TestataImport& h, const db::Recordset& a, double q) {
  PrezziImport p;
  const auto av = [&](const QString& f) { return a.HasField(f) ? a.Value(f) : QVariant(); };
  const bool sconti = Vero(h.RICARSCON);
  // The party's list: 1 when none, 0 for list 10; a list that does not exist prices nothing.
  int l = 1;
  if (!Vuoto(h.PREZZ_LIST)) {
    bool ok = false;
    l = Testo(h.PREZZ_LIST).trimmed().toInt(&ok);
    if (!ok || l < 0 || l > 9) l = -1;
    if (l == 0) l = 10;
  }
  if (l > 0) {
    const ColonneListino col = ColonneDelListino(l);
    const auto metti = [&](double& x, const QString& f) {
      const QVariant v = av(f);
      if (!v.isNull()) x = valore(v);
    };
    if (sconti) {
      metti(p.PREZZ_ACQU, col.prezzo);
      metti(p.SCON_RICAR, col.sconto);
      metti(p.SCONTO1, col.sconto2);
      metti(p.SCONTO2, col.sconto3);
      if (!h.FATMLT.isNull()) p.FATMLT1 = valore(h.FATMLT);
    } else {
      metti(p.PREZZ_ACQU, QStringLiteral("PREZZ_VEN1"));
      metti(p.SCON_RICAR, col.ricarico);
    }
  }
  VociRiga v;
  v.quantita = q;
  v.prezzo = p.PREZZ_ACQU;
  v.cambio = 1;
  v.sconto1 = p.SCON_RICAR;
  if (sconti) {
    v.sconto2 = p.SCONTO1;
    v.sconto3 = p.SCONTO2;
  }
  v.fattore = p.FATMLT1;
  v.ricarScon = sconti;
  const TotaliRiga t = CalcTot(v, r);
  const auto tondo = [&](double x) { return Arrotonda(x, r.numDecD).toDouble(); };
  if (r.noFatMlt != 4 && !r.dc) {
    p.PREZZ_VEND = tondo(t.totale);
    p.PREZZ_SCONT = t.unitario;
  } else {
    p.PREZZ_VEND = t.totale;
  }
  if (r.dc) {
    const double n = r.noFatMlt == 4 ? p.FATMLT1 : q;
    if (n != 0) p.PREZZ_SCONT = tondo(p.PREZZ_VEND / n);
  }
  p.PREZZ_IVATO = CalcTotIvato(0, p.PREZZ_VEND, h.PERC_IVA, r.numDecD);
  p.PREZZ_SCRC = tondo(p.PREZZ_VEND - q * p.PREZZ_ACQU);
  p.PREZZ_ORIG = valore(av(QStringLiteral("PREZZ_VEN1")));
  return p;
}

int ImportaRighe(const std::shared_ptr<db::Connection>& cnp, const ContestoDitta& ditta, const QString& righeSql,
                 const QVariantList& righeParams, const TestataImport& h, const QVector<RigaImport>& righe, bool prezzi,
                 const std::function<void(const QString&)>& voce) {
  const QString catalogoArticoli = ditta.nomeCatalogo(Db::Articoli);
  const RegoleRiga regole = RegoleRiga::Di(ditta);
  db::Connection& cn = *cnp;
  db::Transaction tx(cn);
  // The rows' catalog first, then the articles': one transaction writes both.
  cn.execute(QStringLiteral("SELECT set_config('search_path', $1, true)"),
             {db::CheckedCatalog(cn.DefaultDatabase()) + QLatin1Char(',') + db::CheckedCatalog(catalogoArticoli) +
              QStringLiteral(",morvo,public")});
  auto rows = std::make_shared<db::Recordset>();
  rows->OpenParams(righeSql, righeParams, cnp);
  const QString campi = QStringLiteral(
      "NUMERO, CODICE, DESCRIZION, UNITA_MIS1, CODDS, CODDSSP, CODDSVR, PREZZ_VEN1, PREZZ_VEN10, PREZZ_VEN11, "
      "PREZZ_VEN12, PREZZ_VEN13, PREZZ_VEN14, PREZZ_VEN30, PREZZ_VEN31, PREZZ_VEN32, PREZZ_VEN33, PREZZ_VEN34, "
      "SCONTO10, SCONTO11, SCONTO12, SCONTO13, SCONTO14, SCONTO30, SCONTO31, SCONTO32, SCONTO33, SCONTO34, "
      "SCONTO100, SCONTO101, SCONTO102, SCONTO103, SCONTO104, SCONTO105, SCONTO106, SCONTO107, SCONTO108, SCONTO109, "
      "SCONTO110, SCONTO111, SCONTO112, SCONTO113, SCONTO114, SCONTO115, SCONTO116, SCONTO117, SCONTO118, SCONTO119, "
      "RICARICO1, RICARICO2, RICARICO3, RICARICO4, RICARICO5, RICARICO20, RICARICO21, RICARICO22, RICARICO23, RICARICO24");
  // The articles of every row read at once; the missing ones created together first
  // (each code once, with the first description read), as the creation service
  // creates them.
  QStringList codici;
  {
    QSet<QString> visti;
    for (const RigaImport& r : righe)
      if (!visti.contains(r.codice.toLower())) {
        visti.insert(r.codice.toLower());
        codici << r.codice;
      }
  }
  QSet<QString> esistenti;
  if (!codici.isEmpty()) {
    const db::Result e = cn.execute(QStringLiteral("SELECT CODICE FROM tbArticoli WHERE CODICE = ANY(CAST($1 AS citext[]))"), {db::ArrayText(codici)});
    for (int i = 0; i < e.rows(); ++i) esistenti.insert(e.text(i, 0).toLower());
  }
  QVector<NuovoArticolo> nuovi;
  {
    QSet<QString> visti;
    for (const RigaImport& r : righe) {
      const QString k = r.codice.toLower();
      if (esistenti.contains(k) || visti.contains(k)) continue;
      visti.insert(k);
      NuovoArticolo a;
      a.codice = r.codice;
      a.descrizione = r.descrizione;
      a.servizio = true;
      nuovi << a;
    }
  }
  if (!nuovi.isEmpty()) InserisciArticoli(cn, ditta, nuovi);
  db::Recordset art;
  art.OpenParams(QStringLiteral("SELECT ") + campi + QStringLiteral(" FROM tbArticoli WHERE CODICE = ANY(CAST($1 AS citext[]))"),
                 {db::ArrayText(codici)}, cnp);
  QHash<QString, int> posto;
  for (int i = 1; i <= art.RecordCount(); ++i) {
    art.SetAbsolutePosition(i);
    posto.insert(Testo(art.Value(QStringLiteral("CODICE"))).toLower(), i);
  }
  // Each row through the caller's recordset, so that a row the server refuses is
  // named by its item.
  int scritte = 0;
  for (const RigaImport& r : righe) {
    if (voce) voce(r.codice);
    const int p = posto.value(r.codice.toLower());
    if (p <= 0) throw MorvoError(E_FAIL, QStringLiteral("ImportArt"), QStringLiteral("The article ") + r.codice + QStringLiteral(" could not be created."));
    art.SetAbsolutePosition(p);
    rows->AddNew();
    rows->SetValue(QStringLiteral("NUMERO_DOC"), h.NUMERO_DOC);
    for (const char* f : {"NUMERO", "CODICE", "DESCRIZION", "UNITA_MIS1"}) rows->SetValue(QLatin1String(f), art.Value(QLatin1String(f)));
    for (const char* f : {"QUANTITA", "QUANTITA1", "QUANTITA2"}) rows->SetValue(QLatin1String(f), r.quantita);
    rows->SetValue(QStringLiteral("DATACONS"), h.DATA);
    rows->SetValue(QStringLiteral("VALUTA"), 1.0);
    rows->SetValue(QStringLiteral("CODICE_IVA"), h.PERC_IVA);
    rows->SetValue(QStringLiteral("ALIQCOD"), h.ALIQCOD);
    rows->SetValue(QStringLiteral("PERC_IND"), h.PERC_IND);
    for (const char* f : {"PREZZ_ACQU", "FATMLT1", "SCON_RICAR", "SCONTO1", "SCONTO2"}) rows->SetValue(QLatin1String(f), 0.0);
    if (prezzi) {
      const PrezziImport p = PrezziRigaImport(regole, h, art, r.quantita);
      const std::pair<const char*, double> valori[] = {
          {"PREZZ_ACQU", p.PREZZ_ACQU}, {"FATMLT1", p.FATMLT1},       {"SCON_RICAR", p.SCON_RICAR},   {"SCONTO1", p.SCONTO1},
          {"SCONTO2", p.SCONTO2},       {"PREZZ_VEND", p.PREZZ_VEND}, {"PREZZ_SCONT", p.PREZZ_SCONT}, {"PREZZ_IVATO", p.PREZZ_IVATO},
          {"PREZZ_SCRC", p.PREZZ_SCRC}, {"PREZZ_ORIG", p.PREZZ_ORIG}};
      for (const auto& [f, v] : valori) rows->SetValue(QLatin1String(f), v);
    }
    if (!r.riferimento.isNull()) rows->SetValue(QStringLiteral("RIFOCF"), r.riferimento);
    for (const char* f : {"CODDS", "CODDSSP", "CODDSVR"}) rows->SetValue(QLatin1String(f), art.Value(QLatin1String(f)));
    rows->Update();
    ++scritte;
  }
  tx.commit();
  return scritte;
}

CondizioneSql ImpostazioniImportSql() {
  CondizioneSql c;
  c.sql = QStringLiteral("SELECT PATHFILEA, INIZRIF, INIZCOD, INIZQTA, INIZDES, SEPARAT, DOPOREC, CANCFILE, PREZZI FROM tbConf1");
  return c;
}

CondizioneSql ImpostazioniPickingSql() {
  CondizioneSql c;
  c.sql = QStringLiteral("SELECT PATHFILEA, INIZRIF, INIZCOD, INIZQTA, INIZDES, SEPARAT, DOPOREC, CANCFILE, PREZZI, RESETFLD FROM tbConf");
  return c;
}

QStringList CodiciMancanti(db::Connection& cn, const QVector<RigaImport>& righe) {
  QStringList codici, mancanti;
  QSet<QString> visti;
  for (const RigaImport& r : righe) {
    const QString chiave = r.codice.toLower();
    if (visti.contains(chiave)) continue;
    visti.insert(chiave);
    codici << r.codice;
  }
  if (codici.isEmpty()) return mancanti;
  // One read for every code of the file.
  QSet<QString> presenti;
  const db::Result e = cn.execute(QStringLiteral("SELECT CODICE FROM tbArticoli WHERE CODICE = ANY(CAST($1 AS citext[]))"), {db::ArrayText(codici)});
  for (int i = 0; i < e.rows(); ++i) presenti.insert(e.text(i, 0).toLower());
  for (const QString& c : codici)
    if (!presenti.contains(c.toLower())) mancanti.append(c);
  return mancanti;
}
