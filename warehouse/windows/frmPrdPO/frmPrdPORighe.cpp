// The rows of the quote and order window: the grid's columns by the pricing mode, the
// rules of its cells that are the kind's (the columns of the order grid, the stock of
// a customer or supplier order's rows, the row marks) and its own row tools. The
// grid, its cell edits and the shared row tools are the document windows' base.
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "documents/engine/MdGrigliaRighe.h"
#include "documents/engine/MdSegniRighe.h"
#include "documents/windows/FinestreRiga.h"
#include "documents/windows/frmDetRigFE.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "stock/engine/VariaRiga.h"
#include "warehouse/engine/MdPrdPO.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

namespace {

double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
int posizione(DataControl* dc) { return dc->Tag().trimmed().toInt(); }

}  // namespace

// ---- Columns ----------------------------------------------------------------------------

void frmPrdPO::NomiCol() {
  ErrSection s(QStringLiteral("Sect. NomiCol()"));
  s.run([&] {
    db::Recordset* h = Testa();
    if (!SuRiga(h)) return 0;
    const auto t = [&](const char* f) { return h->Value(QLatin1String(f)).toString().trimmed().toUpper(); };
    const bool ricarScon = numero(h->Value(QStringLiteral("RICARSCON"))) != 0;
    const bool ordineF = t("CLFR_CAUS") == QLatin1String("F") && t("TIPO_CAUS") == QLatin1String("X");
    prezziAcquisto_ = ricarScon || ordineF || t("TIPO_CAUS") == QLatin1String("C");
    gridMovv->Column(8).Caption = DizionMsg(prezziAcquisto_ ? 1114 : 1116);
    gridMovv->Column(9).Caption = DizionMsg(prezziAcquisto_ ? 1115 : 1117);
    gridMovv->Column(10).Visible = gridMovv->Column(11).Visible = false;
    if (!CnfNoSconti && (ricarScon || ordineF)) {
      gridMovv->Column(10).Caption = DizionMsg(1210);
      gridMovv->Column(10).Visible = gridMovv->Column(11).Visible = true;
    }
    gridMovv->ReBind();
    return 0;
  });
}

const ColonneRighe& frmPrdPO::Colonne() const { return ColonneRighe::Ordini(); }

bool frmPrdPO::RevisioneVisibile() const { return gridMovv->Column(18).Visible; }

void frmPrdPO::RigaCambiata(db::Recordset* r) {
  const bool righe = r && r->RecordCount() > 0;
  if (Modifica() || parteMancante_) {
    const bool party = codice() == 5 || codice() == 6 || codice() == 4000 || !righe || UtService;
    if (Command2->isEnabled() != party) Command2->setEnabled(party);
  }
  const StatoSegni seg = r ? VerifEsegEsclFE(1, *r, posizione(datMovv), Modifica()) : StatoSegni{};
  const char* nomi[] = {"Eseguito", "Escluso", "FE_Note"};
  for (int i = 0; i < 3; ++i) {
    Tool* t = barPP->Bands(QStringLiteral("Principale"))->Tools(QLatin1String(nomi[i]));
    if (!seg.tocca[i]) continue;
    t->SetEnabled(seg.abilitato && Modifica());
    t->SetChecked(seg.spunta[i]);
  }
}

// Only the rows of customer and supplier orders hold stock, whatever cause a quote or
// a request for quotation carries.
bool frmPrdPO::TieneScorta(const db::Recordset& testa, const db::Recordset& riga) const {
  return (codice() == 6 || codice() == 7) && RigaMuoveScorta(testa, riga);
}

QStringList frmPrdPO::CampiSpazio() const {
  return {QStringLiteral("NUMERO_DOC"), QStringLiteral("DATA"), QStringLiteral("DATACONS"), QStringLiteral("PERC_IVA"),
          QStringLiteral("ALIQCOD"),    QStringLiteral("PERC_IND"), QStringLiteral("RIFVSOFF")};
}

QString frmPrdPO::TabellaRighe() const { return RighePO(Kind); }

void frmPrdPO::FiltriArticolo(int col, const QString& testo, CondizioneSql& filtro, CondizioneSql& alt) const {
  FiltriArticoloDigitato(col, testo, qlonglong(numero(Testa()->Value(QStringLiteral("CODICE_CF")))), CnfPrdFCod, filtro, alt);
}

// ---- Cell edits ---------------------------------------------------------------------------

bool frmPrdPO::PrimaDellaModifica(int col) {
  db::Recordset* r = Righe();
  // A fulfilled row keeps its cells, and the user is told so.
  if (SuRiga(r) && !gridMovv->IsNewLine(gridMovv->currentIndex().row()) && barPP->ToolById(11)->Checked()) {
    MsgBox(DizionMsg(9071), vbInformation, kProgramTitle);
    return false;
  }
  // The base price is typed over only once confirmed.
  if (col == 8 && !CnfMessaggi && MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kProgramTitle) != vbYes) return false;
  return true;
}

// ---- The row tools ------------------------------------------------------------------------

int frmPrdPO::RifiutoCancellazione(const db::Recordset& r) const { return numero(r.Value(QStringLiteral("RUN"))) != 0 ? 73 : 0; }

TotaliTestata frmPrdPO::TotaliSenza(const db::Recordset& r) const {
  db::Recordset* h = Testa();
  return TotaliSenzaRiga(r, numero(h->Value(QStringLiteral("SCONTO1"))), TotaliMostrati(), int(numero(h->Value(QStringLiteral("NUMDEC")))));
}

int frmPrdPO::CancellaRigaDocumento(qlonglong sqz, IngressoCanc& in, EsitoCanc& out) {
  return CancellaRigaPO(Catalogo::Articoli().info(), ContestoDaGlobali(), Kind, *Testa(), sqz, in, out);
}

void frmPrdPO::InvertiQta() {
  if (!Modifica() || !Righe()) return;
  if (!SalvaRigaCorrente()) return;
  ErrSection s(QStringLiteral("Sect. InvertiQta()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    auto cn = Catalogo::Moviment().connessione();
    ::InvertiQta(*cn, 1, *Righe());
    return 0;
  });
}

void frmPrdPO::Segno(int mode) {
  Tool* t = barPP->ToolById(mode == 0 ? 11 : mode == 1 ? 12 : 27);
  db::Recordset* r = Righe();
  if (!SuRiga(r) || posizione(datMovv) == 0 || !Modifica()) return;
  if (!SalvaRigaCorrente()) return;
  if (const int rifiuto = RifiutoSegno(mode, *r)) {
    MsgBox(DizionMsg(rifiuto), vbInformation, kProgramTitle);
    return;
  }
  if (const int d = DomandaSegno(mode); d && MsgBox(DizionMsg(d), vbYesNo | vbQuestion, kProgramTitle) != vbYes) return;
  // The tool takes its new state only once the row is switched: a refused lock leaves
  // it. The row read again moves the rows, and the tools follow it then: the state is
  // the one asked for, not the tool's flipped once more.
  const bool acceso = !t->Checked();
  ErrSection s(QStringLiteral("Sect. VerifEsegEsclFEOnOff()"));
  const int esito = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    CambiaSegnoPO(Catalogo::Articoli().info(), ContestoDaGlobali(), Kind, *Testa(), *r, mode, acceso);
    return 0;
  });
  if (esito != 0) return;
  t->SetChecked(acceso);
  if (mode < 2) check2->setChecked(true);
  barPP->ToolBarOf(QStringLiteral("Principale"), Frame100)->setFocus();
}

void frmPrdPO::FatturaElettronica() {
  const bool editabile = DettaglioModificabile();
  if (!SalvaRigaCorrente()) return;
  VisDetRigFE(new frmDetRigFE, this, codice(), datMovv, editabile);
}
