// The lines of the warehouse-document window: the grid's columns by the cause and the
// pricing mode and the rules of its cells that are the kind's (the columns of the
// warehouse grid, the posted quantity, the line's share of the totals). The grid, its
// cell edits and the shared line tools are the document windows' base. Article lines
// are posted by the line entry; a posted line's quantity is not typed over (its stock
// would not follow): the line is deleted, its stock given back, and entered again.
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "documents/engine/MdGrigliaRighe.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MsgBox.h"
#include "warehouse/engine/MdPrdMov.h"
#include "warehouse/engine/MdPrdPO.h"
#include "warehouse/windows/frmPrdMov/frmPrdMov.h"

using namespace morvo;

namespace {

double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

}  // namespace

// ---- Columns ----------------------------------------------------------------------------

void frmPrdMov::NomiCol() {
  ErrSection s(QStringLiteral("Sect. NomiCol()"));
  s.run([&] {
    db::Recordset* h = Testa();
    if (!SuRiga(h)) return 0;
    const auto t = [&](const char* f) { return h->Value(QLatin1String(f)).toString().trimmed().toUpper(); };
    const QString tipo = t("TIPO_CAUS"), clfr = t("CLFR_CAUS");
    Text10->setToolTip(QStringLiteral("[ ") + tipo + (clfr.isEmpty() ? QString() : QStringLiteral("/") + clfr) + QStringLiteral(" ]"));
    gridMovv->Column(5).Caption =
        DizionMsg(tipo == QLatin1String("P") || tipo == QLatin1String("S") || tipo == QLatin1String("C") ? 1314 : clfr == QLatin1String("C") ? 1315 : 1316);
    prezziAcquisto_ = numero(h->Value(QStringLiteral("RICARSCON"))) != 0 || (clfr == QLatin1String("F") && tipo == QLatin1String("X")) ||
                      tipo == QLatin1String("C");
    gridMovv->Column(6).Caption = DizionMsg(prezziAcquisto_ ? 1114 : 1116);
    gridMovv->Column(7).Caption = DizionMsg(prezziAcquisto_ ? 1115 : 1117);
    gridMovv->Column(8).Visible = gridMovv->Column(9).Visible = false;
    if (!CnfNoSconti && prezziAcquisto_) {
      gridMovv->Column(8).Caption = DizionMsg(1210);
      gridMovv->Column(8).Visible = gridMovv->Column(9).Visible = true;
    }
    gridMovv->ReBind();
    ::ElabLeftCol(gridMovv, 2, 3, 1, 1);
    return 0;
  });
}

const ColonneRighe& frmPrdMov::Colonne() const { return ColonneRighe::Magazzino(); }

// A posted article line keeps its quantity: its stock is the posting's.
bool frmPrdMov::RigaArticolo(const db::Recordset& r) const { return numero(r.Value(QStringLiteral("NUMERO"))) > 0; }

QStringList frmPrdMov::CampiSpazio() const {
  return {QStringLiteral("NUMERO_DOC"), QStringLiteral("PERC_IVA"), QStringLiteral("ALIQCOD"), QStringLiteral("PERC_IND")};
}

QString frmPrdMov::TabellaRighe() const { return RigheMov(ContestoDaGlobali(), Kind, SpcBoll); }

void frmPrdMov::FiltriArticolo(int col, const QString& testo, CondizioneSql& filtro, CondizioneSql& alt) const {
  FiltriArticoloDigitato(col, testo, qlonglong(numero(Testa()->Value(QStringLiteral("CODICE_CF")))), CnfPrdFCod, filtro, alt);
}

// The base price is typed over only once confirmed.
bool frmPrdMov::PrimaDellaModifica(int col) { return !(col == 6 && !CnfMessaggi && MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kProgramTitle) != vbYes); }

// ---- The line deletion --------------------------------------------------------------------

TotaliTestata frmPrdMov::TotaliSenza(const db::Recordset& r) const {
  db::Recordset* h = Testa();
  // The shown totals without the line, exact again at the next "Calcola".
  const QuotaRigaMov q = QuotaRiga(r, numero(h->Value(QStringLiteral("SCONTO1"))));
  return TotaliSenzaRigaMov(TotaliMostrati(), q, r.RecordCount() == 1, numero(r.Value(QStringLiteral("ESCL"))) != 0,
                            int(numero(h->Value(QStringLiteral("NUMDEC")))));
}

int frmPrdMov::CancellaRigaDocumento(qlonglong sqz, IngressoCanc& in, EsitoCanc& out) {
  return ::CancRigaMov(Catalogo::Articoli().info(), ContestoDaGlobali(), Kind, SpcBoll, *Testa(), sqz, in, out);
}
