#include "core/engine/TipiDocumento.h"

#include <algorithm>

namespace {

TipoDocumento tipo(int codice, const char* testa, const char* righe, const char* suffisso, const char* catalogo, bool annuale,
                   const char* chiave, const char* lettera, const char* allegati) {
  return TipoDocumento{codice,
                       QString::fromLatin1(testa),
                       QString::fromLatin1(righe),
                       QString::fromLatin1(suffisso),
                       QString::fromLatin1(catalogo),
                       annuale,
                       QString::fromLatin1(chiave),
                       QString::fromLatin1(lettera),
                       QString::fromLatin1(allegati)};
}

}  // namespace

const QVector<TipoDocumento>& TipiDocumento() {
  static const QVector<TipoDocumento> tipi{
      tipo(2, "tbMov", "tbMovv", "", "MOVIMENT", true, "Due", "", ""),
      tipo(5, "tbMov", "tbMovv", "PR", "MOVIMENT", false, "Cinque", "P", "CQ"),
      tipo(6, "tbMov", "tbMovv", "OC", "MOVIMENT", false, "Sei", "X", "CO"),
      // The confirmation view of customer orders: their tables, its own print letter.
      tipo(4001, "tbMov", "tbMovv", "OC", "MOVIMENT", false, "Sei", "J", "CO"),
      tipo(7, "tbMov", "tbMovv", "OF", "MOVIMENT", false, "Sette", "Y", "SO"),
      tipo(4000, "tbMov", "tbMovv", "RC", "MOVIMENT", false, "Quattromila", "E", ""),
      tipo(8, "tbMov", "tbMovv", "Car", "BOLLE", true, "Otto", "", ""),
      tipo(12, "tbMov", "tbMovv", "", "BOLLE", true, "Dodici", "D", ""),
      tipo(13, "tbMov", "tbMovv", "AC", "FATTURE", true, "Tredici", "A", ""),
      tipo(10, "tbMov", "tbMovv", "FV", "FATTURE", true, "", "", ""),
      tipo(11, "tbMov", "tbMovv", "FA", "FATTURE", true, "", "", ""),
      tipo(14, "tbMov", "tbMovv", "NA", "FATTURE", true, "", "", ""),
      tipo(60, "tbMov", "tbMovv", "SC", "FATTURE", true, "", "", ""),
      // Invoice receipts and tax receipts, kept with the invoices of the year.
      tipo(33, "tbMov", "tbMovv", "RF", "FATTURE", true, "", "", ""),
      tipo(16, "tbMov", "tbMovv", "RI", "FATTURE", true, "", "", ""),
      // Pro-formas: one pair for every year and company, in the shared transfer catalog.
      tipo(37, "tbMov", "tbMovv", "", "DOCTRANSF", false, "", "", ""),
      tipo(3000, "tbCom", "tbComm", "", "COMMESSE", true, "Tremila", "C", "JO"),
      tipo(3001, "tbPrv", "tbPrvv", "", "COMMESSE", true, "Tremilauno", "M", "PQ"),
      // Picking lists: rows and notes, no header.
      tipo(3002, "", "tbLista", "", "COMMESSE", true, "Tremiladue", "", ""),
  };
  return tipi;
}

const TipoDocumento* TipoDocumentoDi(int codice) {
  for (const TipoDocumento& t : TipiDocumento())
    if (t.codice == codice) return &t;
  return nullptr;
}

namespace {
QString nome(const QString& stem, const TipoDocumento& t, const QString& anno, const QString& libro) {
  if (stem.isEmpty()) return QString();
  return stem + t.suffisso + libro.trimmed() + (t.annuale ? anno.trimmed() : QString());
}
}  // namespace

QString TabellaTesta(const TipoDocumento& t, const QString& anno, const QString& libro) { return nome(t.testa, t, anno, libro); }

QString TabellaRighe(const TipoDocumento& t, const QString& anno, const QString& libro) { return nome(t.righe, t, anno, libro); }

QString TabellaRigheDi(const QString& testa) {
  if (testa.size() < 5 || !testa.startsWith(QLatin1String("tb"), Qt::CaseInsensitive)) return {};
  // The known stems first (their rows' stem as the kinds give it; the pro-formas' head
  // is the bare stem), then the rule every header follows: the stem's fifth letter doubled.
  for (const TipoDocumento& t : TipiDocumento())
    if (!t.testa.isEmpty() && testa.startsWith(t.testa, Qt::CaseInsensitive)) return t.righe + testa.mid(t.testa.size());
  if (testa.size() < 6) return {};
  QString r = testa;
  r.insert(5, r.at(4));
  return r;
}

int TipoDiTabella(const QString& catalogo, const QString& testa) {
  int trovato = 0;
  qsizetype lunghezza = -1;
  for (const TipoDocumento& t : TipiDocumento()) {
    // the confirmation view shares the customer orders' tables
    if (t.testa.isEmpty() || t.codice == 4001 || t.catalogo.compare(catalogo, Qt::CaseInsensitive) != 0) continue;
    const QString radice = t.testa + t.suffisso;
    if (!testa.startsWith(radice, Qt::CaseInsensitive) || radice.size() <= lunghezza) continue;
    const QString resto = testa.mid(radice.size());
    if (!t.annuale && !resto.isEmpty()) continue;
    if (std::any_of(resto.begin(), resto.end(), [](QChar c) { return !c.isDigit(); })) continue;
    trovato = t.codice;
    lunghezza = radice.size();
  }
  return trovato;
}
