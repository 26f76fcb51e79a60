#include "stock/windows/RegistraFinestreSeekA.h"

#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/windows/MdErr.h"
#include "core/engine/Globals.h"
#include "lookup/windows/dialogs/frmSeekX1.h"
#include "lookup/windows/dialogs/frmSqlA.h"
#include "lookup/windows/pickers/MdSeekAA.h"
#include "lookup/windows/pickers/VisUltimiPrezzi.h"
#include "lookup/windows/pickers/frmPrdDB.h"
#include "lookup/windows/pickers/frmPrdUV.h"
#include "stock/windows/InterfacceStock.h"
#include "stock/windows/frmSeekA/SeekAInterno.h"
#include "stock/windows/frmSeekA/frmSeekA.h"

using namespace morvo;

namespace {

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// The line being entered, for the last sale prices.
class PrezziDellaRiga : public ChiamanteUPV {
 public:
  explicit PrezziDellaRiga(frmSeekA& d) : d_(d) {}
  long ArticoloUPV() override {
    const auto& rs = d_.ElencoArticoli()->Recordset();
    if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof()) return 0;
    return long(seeka::Valore(rs->Value(QStringLiteral("NUMERO"))));
  }
  long ClienteUPV() override { return long(seeka::Numero(d_.vrf7->Text())); }
  bool QuantitaVuotaUPV() override { return seeka::Vuota(d_.Campo(QStringLiteral("MaskEdBox1"))->text()); }
  void PrezzoSceltoUPV(const db::Recordset& row) override;

 private:
  void scrivi(const char* box, const QVariant& value) {
    MaskEdBox* b = d_.Campo(QString::fromLatin1(box));
    if (b) b->SetText(seeka::Testo(b, seeka::Valore(value)));
  }
  frmSeekA& d_;
};

void PrezziDellaRiga::PrezzoSceltoUPV(const db::Recordset& row) {
  MaskEdBox* qty = d_.Campo(QStringLiteral("MaskEdBox1"));
  MaskEdBox* extra = d_.Campo(QStringLiteral("MaskEdBox17"));
  const auto& list = d_.ElencoArticoli()->Recordset();
  if (CnfNoFatMlt < 2) {
    if (seeka::Vuota(qty->text())) return;
    const bool tare = extra && extra->isVisible() && seeka::Numero(extra->text()) > 0;
    double q = tare ? 1 : seeka::Numero(qty->text());
    // The factors of the chosen price become the article's measures.
    QVector<QPair<QString, QVariant>> measures;
    const char* columns[][2] = {{"FATMLT1", "VALORE1"}, {"FATMLT2", "VALORE2"}, {"FATMLT3", "PESONETTO"}};
    for (const auto& c : columns) {
      const QString v = testo(row.Value(QString::fromLatin1(c[0])));
      if (v.isEmpty() || seeka::Valore(row.Value(QString::fromLatin1(c[0]))) == 0) continue;
      const double f = seeka::Valore(row.Value(QString::fromLatin1(c[0])));
      measures.append({QString::fromLatin1(c[1]), f});
      q *= f;
    }
    if (!measures.isEmpty() && list && list->IsOpen() && !list->Eof()) {
      const long numero = long(seeka::Valore(list->Value(QStringLiteral("NUMERO"))));
      std::shared_ptr<db::Connection> cn = list->HoldsLocks() ? list->Pin() : Catalogo::Articoli().connessione();
      try {
        SalvaMisure(*cn, numero, measures);
      } catch (const MorvoError& e) {
        // Held by another workstation: the line stays as it was.
        VisErr(e);
        return;
      }
    }
    if (tare) q += seeka::Numero(extra->text());
    qty->SetText(seeka::Testo(qty, q));
  }
  d_.EntraQuantita();
  if (list && list->IsOpen() && !list->Eof() && !list->Bof()) d_.LasciaQuantita();
  scrivi("MaskEdBox2", row.Value(QStringLiteral("PREZZ_LIST")));
  scrivi("MaskEdBox3", row.Value(QStringLiteral("SCON_RICAR")));
  if (d_.RicarScon) {
    scrivi("MaskEdBox9", row.Value(QStringLiteral("SCONTO1")));
    scrivi("MaskEdBox12", row.Value(QStringLiteral("SCONTO2")));
  }
  if (CnfVarSet >= 4 && CnfVarSet <= 6) {
    TextBox* t1 = d_.Casella(QStringLiteral("Text1"));
    if (t1 && !t1->isReadOnly() && !row.Value(QStringLiteral("VAR")).isNull()) t1->SetText(testo(row.Value(QStringLiteral("VAR"))));
    TextBox* t4 = d_.Casella(QStringLiteral("Text4"));
    if (CnfVarSet == 4 && t4 && !t4->isReadOnly() && !row.Value(QStringLiteral("VAR1")).isNull())
      t4->SetText(testo(row.Value(QStringLiteral("VAR1"))));
  }
  if ((CnfNoFatMlt == 1 || CnfNoFatMlt == 6) && !row.Value(QStringLiteral("FATMLT1")).isNull()) {
    const bool line = list && list->IsOpen() && !list->Eof() && list->FieldIndex(QStringLiteral("NOFATMLT")) >= 0 &&
                      seeka::Valore(list->Value(QStringLiteral("NOFATMLT"))) != 0;
    if (CnfNoFatMlt == 6 || line) scrivi("MaskEdBox15", row.Value(QStringLiteral("FATMLT1")));
  }
  d_.CalcolaTotale();
}

}  // namespace

void CellaDBNellaRiga(frmSeekA& d, const QString& cell) {
  MaskEdBox* qty = d.Campo(QStringLiteral("MaskEdBox1"));
  if (seeka::Vuota(qty->text())) qty->SetText(seeka::Testo(qty, 1));
  d.EntraQuantita();
  d.LasciaQuantita();
  MaskEdBox* price = d.Campo(QStringLiteral("MaskEdBox2"));
  price->SetText(cell);
  d.Campo(QStringLiteral("MaskEdBox3"))->SetText(seeka::Testo(d.Campo(QStringLiteral("MaskEdBox3")), 0));
  for (const char* name : {"MaskEdBox9", "MaskEdBox12"}) {
    MaskEdBox* b = d.Campo(QString::fromLatin1(name));
    if (b && b->isEnabled()) b->SetText(seeka::Testo(b, 0));
  }
  d.CalcolaTotale();
}

void RegistraFinestreSeekA() {
  NewFrmSeekA = [] { return static_cast<FinestraSeekA*>(new frmSeekA); };
  FinestreDialogoSeekA.condizioni = [](frmSeekA& d, CondizioneSql& c) {
    QString condition;
    if (!SqlA(&d, false, false, condition)) return false;
    c.sql = condition;
    c.params.clear();
    return true;
  };
  FinestreDialogoSeekA.datiAggiuntivi = [](frmSeekA& d, std::shared_ptr<db::Recordset> list) {
    const QString cell = VisPrdDB(&d, list, false, true);
    if (!cell.isEmpty()) CellaDBNellaRiga(d, cell);
  };
  FinestreDialogoSeekA.ultimiPrezzi = [](frmSeekA& d) {
    PrezziDellaRiga caller(d);
    QPointer<frmPrdUV> f = new frmPrdUV(&d);
    ElabArtMgUPV(f, 99, caller, d.RicarScon ? 1 : 0, d.StatoBlocco());
    delete f.data();
  };
}
