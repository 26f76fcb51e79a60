#include "documents/engine/MdTotDoc.h"

#include <algorithm>
#include <cmath>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/MdDiz.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/sys/Log.h"

using namespace morvo;

namespace {

QVariant campo(const db::Recordset& rs, const char* name) {
  const QString n = QLatin1String(name);
  return rs.HasField(n) ? rs.Value(n) : QVariant();
}
bool nullo(const QVariant& v) { return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()); }
double num(const QVariant& v) { return nullo(v) ? 0.0 : v.toDouble(); }
double num(const db::Recordset& rs, const char* name) { return num(campo(rs, name)); }
bool vero(const db::Recordset& rs, const char* name) { return num(rs, name) != 0; }
double tondo(double v, int dec) { return Arrotonda(QVariant(v), dec).toDouble(); }
// Amounts are summed and discounted exactly; rounded half up where the totals round.
Denaro tondo(const Denaro& v, int dec) { return v.arrotondato(std::clamp(dec, 0, Denaro::kDecimali)); }
Denaro importo(const QVariant& v) { return nullo(v) ? Denaro() : Denaro::DaValore(v); }
Denaro importo(const db::Recordset& rs, const char* name) { return importo(campo(rs, name)); }
Fattore fattore(const QVariant& v) { return nullo(v) ? Fattore() : Fattore::DaValore(v); }
Fattore fattore(const db::Recordset& rs, const char* name) { return fattore(campo(rs, name)); }
bool tipoL(const db::Recordset& r) { return campo(r, "TIPO").toString().trimmed().compare(QLatin1String("L"), Qt::CaseInsensitive) == 0; }

const VincoliLato& latoDi(const Vincoli& v, const QString& lato) {
  const bool acquisti = lato == QLatin1String("Y") || lato == QLatin1String("E") || lato == QLatin1String("A");
  return acquisti ? v.acquisti : v.vendite;
}

void scrivi(db::Recordset& rs, const char* name, const QVariant& v) {
  if (rs.HasField(QLatin1String(name))) rs.SetValue(QLatin1String(name), v);
}

// A document has nine VAT slots: a code beyond them is refused (never left out of
// the totals), naming the code.
[[noreturn]] void oltreNove(long codice) {
  throw MorvoError(ERR_SUBSCRIPT, QStringLiteral("CalcTotMov1"), DizionMsg(9909).arg(codice));
}

}  // namespace

std::optional<Vincoli> LeggiVincoli(db::Connection& cn, const ContestoDitta& ditta) {
  const QString tab = db::CheckedCatalog(ditta.nomeCatalogo(Db::Contab)) + QStringLiteral(".tbVincoli");
  if (!db::KnownTable(tab)) return std::nullopt;
  if (!cn.execute(QStringLiteral("SELECT to_regclass($1) IS NOT NULL"), {db::CheckedTableName(tab)}).value(0, 0).toBool())
    return std::nullopt;
  const db::Result r = cn.execute(QStringLiteral("SELECT PVALQB, PAALQB, PVALQI, PAALQI, PVALPB, PAALPB, PVALPI, PAALPI FROM %1 "
                                                 "ORDER BY ID LIMIT 1")
                                      .arg(db::SafeName(tab)));
  Vincoli v;
  if (r.rows() > 0) {
    v.vendite = {long(num(r.value(0, 0))), num(r.value(0, 4)), long(num(r.value(0, 2))), num(r.value(0, 6))};
    v.acquisti = {long(num(r.value(0, 1))), num(r.value(0, 5)), long(num(r.value(0, 3))), num(r.value(0, 7))};
  }
  return v;
}

Denaro CalcTotSpese(const ContestoDitta& ditta, int& slotBolli, int& slotSpese, bool& bolliTrovato, bool codiceTestata,
                    const db::Recordset& testata, const Vincoli& vincoli, SlotIva& slot, Denaro& totale, double bolli,
                    double incasso, double varie, double spediz, double imballo, const QString& lato) {
  const VincoliLato& l = latoDi(vincoli, lato);
  slotSpese = -1;
  int libero = 1;
  while (libero < 9 && slot.usato[libero]) ++libero;
  const double cambio = nullo(campo(testata, "CAMBIO")) ? 1.0 : num(testata, "CAMBIO");
  const bool sconti = num(testata, "SCONTO1") > 0 ||
                      (!nullo(campo(testata, "SCONTO")) && !nullo(campo(testata, "FATTMAGG")) && num(testata, "FATTMAGG") > 0 &&
                       cambio * num(testata, "TOTXXX1") > num(testata, "FATTMAGG"));
  if (sconti) bolliTrovato = false;
  const int dec = nullo(campo(testata, "NUMDEC")) ? ditta.NumDec : int(num(testata, "NUMDEC"));
  if (bolli > 0) {
    int s = bolliTrovato ? slotBolli : libero;
    if (s < 0 || s >= 9) oltreNove(l.alqb);
    if (!bolliTrovato) {
      slotBolli = s;
      ++libero;
    }
    slot.usato[s] = true;
    slot.codice[s] = l.alqb;
    slot.perc[s] = l.alpb;
    slot.imponibile[s] = tondo(slot.imponibile[s], dec) + Denaro::Di(bolli);
    totale += Denaro::Di(bolli);
  }
  Denaro spese = Denaro::Di(incasso) + Denaro::Di(varie) + Denaro::Di(spediz) + Denaro::Di(imballo);
  if (lato == QLatin1String("C")) spese += importo(testata, "COSTOMEDIO") + importo(testata, "COSTIVARI");
  if (!spese.zero() && !vero(testata, "FORZALIQ") && (l.alqi != long(num(testata, "ALIQCOD")) || !codiceTestata)) {
    if (libero >= 9) oltreNove(l.alqi);
    slot.usato[libero] = true;
    slot.codice[libero] = l.alqi;
    slot.perc[libero] = l.alpi;
    slot.imponibile[libero] = spese;
    slot.imponibileL[libero] = Denaro();
    totale += spese;
    slotSpese = libero;
    return -spese;
  }
  return spese;
}

int CalcTotMov1(const ContestoDitta& ditta, const Vincoli& vincoli, db::Recordset& testata, db::Recordset& righe, double& costo,
                double& imponibile, double& iva, const QVariant& bolli, const QVariant& incasso, const QVariant& varie,
                const QVariant& spediz, const QVariant& imballo, const QString& codice, Errore& errore,
                const QString& dataCons) {
  Sezione sect(QStringLiteral("Sect. CalcTotMov1()"), errore);
  return sect.run([&] {
    const bool acquisto = codice == QLatin1String("11") || codice == QLatin1String("8") || codice == QLatin1String("7") ||
                          codice == QLatin1String("4000");
    const QString lato = acquisto ? QStringLiteral("A") : QStringLiteral("V");
    const QString latoSpese = codice == QLatin1String("3000") || codice == QLatin1String("3001") ? QStringLiteral("C") : lato;
    const VincoliLato& l = latoDi(vincoli, lato);
    const int dec = nullo(campo(testata, "NUMDEC")) ? ditta.NumDec : int(num(testata, "NUMDEC"));

    const bool modoCosti = costo <= -2;
    const bool modo3 = costo == -3;
    const bool senzaEvase = costo == -1;
    const bool conConai = imponibile == -1;
    const bool perData = modoCosti && !dataCons.isEmpty();
    const bool matLav = vero(testata, "MATLAVCOST");
    const char* valore = "PREZZ_VEND";
    if (modoCosti && matLav) valore = vero(testata, "RICARSCON") ? "PREZZ_ORIG" : "PREZZ_ACQU";
    const bool zeriContano = codice == QLatin1String("12") || codice == QLatin1String("8");

    SlotIva slot;
    Denaro totCosto, totRighe, omaggi;
    double colli = 0, peso = 0, lavorata = 0;
    int slotBolli = -1;
    bool bolliTrovato = false, codiceTestata = false;
    const long aliqTestata = long(num(testata, "ALIQCOD"));

    if (righe.RecordCount() > 0) righe.MoveFirst();
    for (; !righe.Eof(); righe.MoveNext()) {
      const char* f = modo3 ? (tipoL(righe) ? "COSTOCNS" : "PREZZ_VEND") : valore;
      const double campoValore = num(righe, f);
      if (vero(righe, "ESCL") || (campoValore == 0 && !zeriContano)) continue;
      if (perData && !nullo(campo(righe, "DATACONS")) && campo(righe, "DATACONS").toString().trimmed() != dataCons) continue;
      if (senzaEvase && vero(righe, "RUN")) continue;
      const double qta = num(righe, "QUANTITA");
      const Fattore quantita = fattore(righe, "QUANTITA");
      const Fattore valuta = nullo(campo(righe, "VALUTA")) ? Fattore::Di(1) : fattore(righe, "VALUTA");
      Denaro v = importo(righe, f);
      if (modo3) {
        if (!tipoL(righe) && !vero(testata, "CALCQTA1") && num(testata, "QTAPROD") > 0) v = v.per(fattore(testata, "QTAPROD"));
        totCosto += v;
      } else {
        totCosto += importo(righe, "PREZZ_ACQU").per(valuta).per(quantita);
        if (modoCosti && matLav) v = v.per(valuta).per(quantita);
      }
      totRighe += v;
      const long cod = long(num(righe, "ALIQCOD"));
      int s = 0;
      while (s < 9 && slot.usato[s] && slot.codice[s] != cod) ++s;
      if (s >= 9) oltreNove(cod);
      slot.usato[s] = true;
      slot.codice[s] = cod;
      slot.perc[s] = num(righe, "CODICE_IVA");
      if (modoCosti && tipoL(righe))
        slot.imponibileL[s] += v;
      else
        slot.imponibile[s] += v;
      if (conConai && !nullo(campo(righe, "PREZZ_CONAI"))) slot.conai[s] += importo(righe, "PREZZ_CONAI");
      if (l.alqb != 0 && cod == l.alqb) {
        slotBolli = s;
        bolliTrovato = true;
      }
      if (cod == aliqTestata) codiceTestata = true;
      if (qta > 0) colli += qta;
      peso += num(righe, "COLLPES");
      if (perData) lavorata += num(righe, "QTAARTLAV");
      if (vero(righe, "OMAG")) omaggi += importo(righe, f);
    }

    totRighe = tondo(totRighe, dec);
    Denaro totale = totRighe;
    int slotSpese = -1;
    Denaro spese = CalcTotSpese(ditta, slotBolli, slotSpese, bolliTrovato, codiceTestata, testata, vincoli, slot, totale, num(bolli),
                                num(incasso), num(varie), num(spediz), num(imballo), latoSpese);

    const double sconto1 = num(testata, "SCONTO1");
    const Fattore percSconto1 = fattore(testata, "SCONTO1"), percSconto = fattore(testata, "SCONTO");
    const bool secondo = !nullo(campo(testata, "SCONTO")) && !nullo(campo(testata, "FATTMAGG")) && num(testata, "FATTMAGG") > 0 &&
                         totRighe - totRighe.percento(percSconto1) > importo(testata, "FATTMAGG");
    Denaro totImp, totL, totIva, totConai, totIvaConai;
    for (int i = 0; i < 9 && slot.usato[i]; ++i) {
      if (slot.codice[i] != l.alqb || l.alqb == 0) {
        slot.imponibile[i] = tondo(slot.imponibile[i], dec);
        slot.imponibileL[i] = tondo(slot.imponibileL[i], dec);
        const bool proprio = (i > 0 && i == slotBolli) || (i > 0 && i == slotSpese);
        if (!proprio) {
          if (!modoCosti && sconto1 > 0) {
            slot.imponibile[i] -= slot.imponibile[i].percento(percSconto1);
            slot.imponibileL[i] -= slot.imponibileL[i].percento(percSconto1);
          }
          if (!modoCosti && secondo) {
            slot.imponibile[i] -= slot.imponibile[i].percento(percSconto);
            slot.imponibileL[i] -= slot.imponibileL[i].percento(percSconto);
          }
          if (spese > Denaro() && (slot.codice[i] == l.alqi || vero(testata, "FORZALIQ"))) {
            slot.imponibile[i] += spese;
            totale += spese;
            spese = Denaro();
          }
        }
      }
      slot.imponibile[i] = tondo(slot.imponibile[i], dec);
      slot.imponibileL[i] = tondo(slot.imponibileL[i], dec);
      const Fattore percIva = Fattore::Di(slot.perc[i]);
      const Denaro ivaSlot = (slot.imponibile[i] + slot.imponibileL[i]).percento(percIva);
      totConai += slot.conai[i];
      const Denaro ivaConai = slot.conai[i].percento(percIva);
      totIvaConai += tondo(ivaConai, dec);
      totImp += slot.imponibile[i];
      totL += slot.imponibileL[i];
      totIva += tondo(ivaConai + ivaSlot, dec);
    }

    if (perData) {
      costo = totImp.comeDouble();
      imponibile = totL.comeDouble();
      iva = lavorata;
      return 0;
    }
    // the cost total keeps the precision of its column
    scrivi(testata, "TOTACQ", tondo(totCosto, 4).comeDouble());
    scrivi(testata, "TOTXXX", tondo(totImp, dec).comeDouble());
    if (modoCosti) scrivi(testata, "TOTLXXX", tondo(totL, dec).comeDouble());
    scrivi(testata, "TOTXXX1", tondo(totale, dec).comeDouble());
    scrivi(testata, "TOTIVA", tondo(totIva, dec).comeDouble());
    scrivi(testata, "TOTOMAG", tondo(omaggi, 4).comeDouble());
    const Denaro ivaInTotale = num(testata, "RITENUTA") == 0 ? tondo(totIva, dec) : Denaro();
    scrivi(testata, "TOTIND", tondo(tondo(totImp, dec) + tondo(modoCosti ? totL : Denaro(), dec) + ivaInTotale, dec).comeDouble());
    if (nullo(campo(testata, "CODICE_PAG"))) scrivi(testata, "CODICE_PAG", 0);
    if (vero(testata, "COLLPES1")) {
      scrivi(testata, "NUMCOLLI", QString::number(colli, 'g', 15).trimmed());
      scrivi(testata, "COLLPES", peso);
    }
    if (conConai) {
      scrivi(testata, "TOTCONAI", tondo(totConai, 4).comeDouble());
      scrivi(testata, "TOTIVACONAI", tondo(totIvaConai, dec).comeDouble());
    }
    costo = totCosto.comeDouble();
    imponibile = totImp.comeDouble();
    iva += totIva.comeDouble();
    return 0;
  });
}

int CalcTotMov1(db::Connection& cn, const ContestoDitta& ditta, db::Recordset& testata, db::Recordset& righe, double& costo,
                double& imponibile, double& iva, const QVariant& bolli, const QVariant& incasso, const QVariant& varie,
                const QVariant& spediz, const QVariant& imballo, const QString& codice, Errore& errore,
                const QString& dataCons) {
  Sezione sect(QStringLiteral("Sect. CalcTotMov1()"), errore);
  std::optional<Vincoli> v;
  // Totals computed without the VAT codes of the charges would be wrong: without
  // them there are none, and the user is told.
  if (sect.run([&] {
        try {
          v = LeggiVincoli(cn, ditta);
        } catch (const MorvoError& e) {
          sys::Log(QStringLiteral("CalcTotMov1: tbVincoli: ") + e.description());
          v.reset();
        }
        if (!v) throw MorvoError(ERR_ITEM_NOT_FOUND, QStringLiteral("CalcTotMov1"), DizionMsg(9912));
        return 0;
      }) != 0)
    return -1;
  return CalcTotMov1(ditta, *v, testata, righe, costo, imponibile, iva, bolli, incasso, varie, spediz, imballo, codice, errore,
                     dataCons);
}
