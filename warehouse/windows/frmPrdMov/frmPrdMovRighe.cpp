// The lines of the warehouse-document window: the grid's columns by the cause and the
// pricing mode, its cell edits (the rules of the document grids,
// documents/engine/MdGrigliaRighe.h), the line tools and the row windows. Article
// lines are posted by the line entry; a posted line's quantity is not typed over (its
// stock would not follow): the line is deleted, its stock given back, and entered again.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTabBar>
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdTesti.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/Spazz1.h"
#include "documents/engine/MdGrigliaRighe.h"
#include "documents/engine/MdSegniRighe.h"
#include "documents/windows/FinestreRiga.h"
#include "documents/windows/frmDetRig/frmDetRig.h"
#include "documents/windows/frmDetRigFE.h"
#include "documents/windows/frmDetRigVxx.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "stock/engine/CancArtt.h"
#include "stock/engine/VariaRiga.h"
#include "stock/windows/frmSeekA/VisSeekA.h"
#include "stock/windows/frmSeekA/frmSeekA.h"
#include "warehouse/engine/MdPrdMov.h"
#include "warehouse/engine/MdPrdPO.h"
#include "warehouse/windows/GestSelettori.h"
#include "warehouse/windows/frmPrdMov/frmPrdMov.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");
double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
QString testoSchedaDC() { return TxtSchedaDC.isEmpty() ? QStringLiteral("Scheda (doppio-click)") : TxtSchedaDC; }

bool suRiga(const db::Recordset* rs) { return rs && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof(); }

// The row data control's position: 0 when it stands on no row.
int posizione(DataControl* dc) { return dc->Tag().trimmed().toInt(); }

// The lines of warehouse documents hold no commitment or order: a cell edit never
// moves stock (their posted quantity is locked).
bool tieneScorta(int, const db::Recordset&, const db::Recordset&) { return false; }

}  // namespace

// ---- The grid ---------------------------------------------------------------------------

GrigliaRigheMov::GrigliaRigheMov(frmPrdMov* w, QWidget* parent) : DataGrid(parent), w_(w) {}

bool GrigliaRigheMov::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // Only an edit that would really start goes through the start's guards.
  const bool avvia = state() != EditingState && index.isValid() && (model()->flags(index) & Qt::ItemIsEditable) &&
                     (trigger == AllEditTriggers || (trigger & editTriggers()));
  if (avvia) {
    bool cancel = false;
    w_->InizioModifica(cancel, index.column());
    if (cancel) return false;
  }
  const bool r = DataGrid::edit(index, trigger, event);
  if (avvia && !r) w_->FineModifica();
  return r;
}

void GrigliaRigheMov::focusOutEvent(QFocusEvent* e) {
  DataGrid::focusOutEvent(e);
  // The focus going into the grid's own editor is no leaving of the grid.
  if (state() == EditingState) return;
  if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
  w_->SalvaRigaCorrente();
  w_->FineModifica();
}

void GrigliaRigheMov::keyPressEvent(QKeyEvent* e) {
  // The window's keys are the window's: F2 is line entry, not a cell edit.
  if ((e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12) || (e->key() == Qt::Key_Escape && state() != EditingState)) {
    e->ignore();
    return;
  }
  // A number typed with the point of the numeric keypad reads as it is meant
  // (ReadNumber takes a lone point as the decimal point).
  DataGrid::keyPressEvent(e);
}

// ---- Columns ----------------------------------------------------------------------------

void frmPrdMov::NomiCol() {
  ErrSection s(QStringLiteral("Sect. NomiCol()"));
  s.run([&] {
    db::Recordset* h = Testa();
    if (!suRiga(h)) return 0;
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

void frmPrdMov::ApriRighe() {
  const CondizioneSql q = RigheDocumentoMov(ContestoDaGlobali(), Kind, SpcBoll, NumeroDocCorrente());
  QString sql = q.sql, none;
  QueryDB2(datMovv, QString(), sql, none, q.params);
}

void frmPrdMov::RigheMosse(int reason) {
  if (AdoNumRec(datMovv, reason) != 0) return;
  if (!SchedaAperta()) return;
  ErrSection s(QStringLiteral("Sect. DatMovv_MoveComplete()"));
  s.run([&] {
    db::Recordset* r = Righe();
    GestDeppOnOff(barPP, Testa(), Righe(), Modifica());
    // A posted article line keeps its quantity: its stock is the posting's.
    gridMovv->Column(5).Locked = suRiga(r) && numero(r->Value(QStringLiteral("NUMERO"))) > 0 && !UtService;
    return 0;
  });
}

// ---- The row tools ------------------------------------------------------------------------

void frmPrdMov::ActiveBarPP_ToolClick(Tool* t) {
  if (occupata_) return;
  const QString n = t->Name();
  const bool ferma = n == QLatin1String("Spazio") || n == QLatin1String("Articoli") || n == QLatin1String("Cancella") ||
                     n == QLatin1String("Inverti Q.tà");
  if (ferma) {
    t->SetEnabled(false);
    gridMovv->setEnabled(false);
  }
  {
    ErrSection s(QStringLiteral("Sect. ActiveBarPP_ToolClick()"));
    s.run([&] {
      if (n == QLatin1String("Auto Art.")) {
        SettCursA(datMovv, gridMovv);
        return 0;
      }
      eseguiStrumento(barPP, t);
      return 0;
    });
  }
  if (ferma) {
    t->SetEnabled(Modifica());
    gridMovv->setEnabled(true);
    gridMovv->Tag.clear();
  }
}

void frmPrdMov::ActiveBarPP_ComboSelChange(Tool* t) {
  if (t->Name() != QLatin1String("Deposito")) return;
  ErrSection s(QStringLiteral("Sect. ActiveBarPP_ComboSelChange()"));
  s.run([&] {
    db::Recordset* h = Testa();
    if (!suRiga(h) || !Modifica()) return 0;
    if (numero(h->Value(QStringLiteral("DEPOSITO"))) != t->ListIndex()) h->SetValue(QStringLiteral("DEPOSITO"), t->ListIndex());
    return 0;
  });
}

void frmPrdMov::Articoli() {
  if (!Modifica()) return;
  ErrSection s(QStringLiteral("Sect. SeekA()"));
  s.run([&] {
    datMov->CommitBound();
    if (!SalvaRigaCorrente()) return 0;
    const QString code = QString::number(codice());
    const int prima = Righe() ? Righe()->RecordCount() : 0;
    EseguiSeekA(new frmSeekA, this, code, code, {}, {});
    // the rows the line entry wrote change the totals: they are computed when the card is left
    if (Righe() && Righe()->RecordCount() != prima) check2->setChecked(true);
    return 0;
  });
  barPP->ToolBarOf(QStringLiteral("Principale"), Frame100)->setFocus();
  if (gridMovv->isEnabled()) gridMovv->setFocus();
}

void frmPrdMov::Spazio() {
  if (!Modifica() || !Righe()) return;
  if (!SalvaRigaCorrente()) return;
  db::Recordset* h = Testa();
  QVariantMap defaults;
  for (const char* f : {"NUMERO_DOC", "PERC_IVA", "ALIQCOD", "PERC_IND"})
    defaults.insert(QLatin1String(f), h->Value(QLatin1String(f)));
  QString code = QString::number(codice()), field = QStringLiteral("NUMERO_DOC"), key = QStringLiteral("SQZ");
  int leftCol = 0;
  Spazz1(this, code, field, key, defaults, *Righe(), leftCol);
}

void frmPrdMov::CancRigaMov() {
  if (!SchedaAperta()) return;
  db::Recordset* r = Righe();
  if (!suRiga(r) || posizione(datMovv) == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  if (r->EditMode() != db::adEditNone) r->CancelUpdate();
  ErrSection s(QStringLiteral("Sect. CancRigaMov()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    db::Recordset* h = Testa();
    datMov->CommitBound();
    const QuotaRigaMov q = QuotaRiga(*r, numero(h->Value(QStringLiteral("SCONTO1"))));
    const bool unica = r->RecordCount() == 1;
    const bool esclusa = numero(r->Value(QStringLiteral("ESCL"))) != 0;
    const qlonglong sqz = r->Value(QStringLiteral("SQZ")).toLongLong();
    const int pos = r->AbsolutePosition();
    IngressoCanc in;
    EsitoCancMov out;
    int esito = -1;
    for (;;) {
      esito = ::CancRigaMov(Catalogo::Articoli().info(), ContestoDaGlobali(), Kind, SpcBoll, *h, sqz, in, out);
      VisErrore(out.storno.errore);
      if (esito != 0 && out.storno.domanda != 0) {
        in.risposte.append(MsgBox(TestoDomandaMg(out.storno.domanda, out.storno.senzaCausa), vbYesNo | (out.storno.domanda == 76 ? vbExclamation : vbQuestion), kMorvo));
        continue;
      }
      break;
    }
    for (const QString& a : out.storno.avvisi) MsgBox(a, vbInformation, kMorvo);
    if (esito != 0) return 0;
    // The shown totals without the line, exact again at the next "Calcola".
    const TotaliTestata t = TotaliSenzaRigaMov(TotaliMostrati(), q, unica, esclusa, int(numero(h->Value(QStringLiteral("NUMDEC")))));
    if (t.cambiati) MostraTotali(t);
    check2->setChecked(true);
    gridMovv->Tag = QStringLiteral("X");
    datMovv->Refresh();
    if (Righe() && Righe()->RecordCount() > 0) Righe()->SetAbsolutePosition(qMin(pos, Righe()->RecordCount()));
    ::ElabLeftCol(gridMovv, 2, 3, 1, 5);
    return 0;
  });
  gridMovv->Tag.clear();
  barPP->ToolBarOf(QStringLiteral("Principale"), Frame100)->setFocus();
}

void frmPrdMov::DettaglioRiga() {
  db::Recordset* r = Righe();
  if (!SchedaAperta() || !suRiga(r) || posizione(datMovv) == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (!SalvaRigaCorrente()) return;
  const bool editabile = Modifica() && SSTab1->tabText(1) != testoSchedaDC();
  // The row saved with the stock its quantity moves, in one transaction.
  const SalvaRigaDettaglio salva = [this](db::Recordset& righe, double prima) {
    db::Recordset* h = Testa();
    if (!h || !tieneScorta(codice(), *h, righe) || numero(righe.Value(QStringLiteral("QUANTITA"))) == prima) {
      righe.Update();
      return true;
    }
    if (MsgBox(TestoDomandaMg(76), vbYesNo | vbExclamation, kMorvo) != vbYes) {
      righe.CancelUpdate();
      return false;
    }
    Errore e;
    const int r2 = SalvaRigaConScorta(Catalogo::Articoli().info(), ContestoDaGlobali(), *h, righe, prima, e);
    if (r2 != 0) {
      righe.CancelUpdate();
      VisErrore(e);
      return false;
    }
    return true;
  };
  auto* f = new frmDetRig;
  if (VisDetRig(f, this, Kind, datMov, datMovv, editabile, salva)) check2->setChecked(true);
  if (gridMovv->isEnabled()) gridMovv->setFocus();
}

void frmPrdMov::Varianti() {
  if (!SchedaAperta()) return;
  if (!SalvaRigaCorrente()) return;
  bool editabile = Modifica();
  VisDetRigVxx(new frmDetRigVxx, this, codice(), datMov, datMovv, editabile);
}

void frmPrdMov::RicercaRighe() {
  if (!SchedaAperta() || NumeroDocCorrente() == 0) return;
  if (!SalvaRigaCorrente()) return;
  righeFiltrate_ = SekkSqlABC(datMovv, RigheMov(ContestoDaGlobali(), Kind, SpcBoll), NumeroDocCorrente());
}

// ---- Cell edits ---------------------------------------------------------------------------

void frmPrdMov::InizioModifica(bool& cancel, int col) {
  cancel = false;
  db::Recordset* r = Righe();
  (void)r;
  if (col == 6 && !CnfMessaggi && MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) {
    cancel = true;
    return;
  }
  modificaCella_ = true;
  if (SSTab1->isTabEnabled(0)) {
    SSTab1->setTabEnabled(0, false);
    barPrc->ToolById(2)->SetEnabled(false);
    barPP->ToolBarOf(QStringLiteral("Principale"), Frame100)->setEnabled(false);
  }
}

void frmPrdMov::FineModifica() {
  modificaCella_ = false;
  if (!SSTab1->isTabEnabled(0) && SSTab1->Tag.isEmpty()) SSTab1->setTabEnabled(0, true);
  barPP->ToolBarOf(QStringLiteral("Principale"), Frame100)->setEnabled(true);
}

bool frmPrdMov::PrimaDiAggiornare(int col, QVariant& value) {
  if (gridMovv->Tag == QLatin1String("X")) return true;
  db::Recordset* h = Testa();
  db::Recordset* r = Righe();
  if (!h || !r || !Modifica()) return false;
  const ContestoDitta ditta = ContestoDaGlobali();
  const ColonneRighe& c = ColonneRighe::Magazzino();
  const bool nuova = gridMovv->IsNewLine(gridMovv->currentIndex().row()) || r->Eof() || posizione(datMovv) == 0;
  ErrSection s(QStringLiteral("Sect. GridMovv_BeforeColUpdate()"));
  bool tenere = false;
  s.run([&] {
    if (nuova) {
      // The empty line typed into: the cell checked first (a refused one makes no
      // row), then, once its editor is gone, a row of the document with the cell.
      QVariant cella;
      if (const int m = CellaRigaNuova(c, col, value, false, cella); m != 0) {
        MsgBox(DizionMsg(m), vbInformation, kMorvo);
        return 0;
      }
      QPointer<frmPrdMov> self = this;
      QMetaObject::invokeMethod(
          this,
          [self, col, cella] {
            if (self) self->RigaNuovaDaCella(col, cella);
          },
          Qt::QueuedConnection);
      return 0;
    }
    IngressoCella in;
    in.colonna = col;
    in.testo = value;
    in.codice = codice();
    in.ricarScon = numero(h->Value(QStringLiteral("RICARSCON"))) != 0;
    in.revisioneVisibile = false;
    in.totali = TotaliMostrati();
    EsitoCella out;
    for (;;) {
      const int esito = PrimaDiAggiornareCella(ditta, c, *h, *r, in, out);
      if (esito != 0 && out.domanda != 0) {
        in.risposte.append(MsgBox(out.domanda == 76 ? TestoDomandaMg(76) : DizionMsg(out.domanda),
                                  vbYesNo | (out.domanda == 76 ? vbExclamation : vbQuestion), kMorvo));
        continue;
      }
      if (esito != 0) {
        VisErrore(out.errore);
        return 0;
      }
      break;
    }
    if (out.messaggio) MsgBox(DizionMsg(out.messaggio), vbInformation, kMorvo);
    if (out.annulla) return 0;
    if (out.totali.cambiati) MostraTotali(out.totali);
    if (out.quantitaArticolo && tieneScorta(codice(), *h, *r) && !rigaMuove_) {
      rigaMuove_ = true;
      quantitaRiga_ = out.quantitaPrima;
    }
    value = out.valore;
    tenere = true;
    return 0;
  });
  if (!tenere) FineModifica();
  return tenere;
}

void frmPrdMov::RigaNuovaDaCella(int col, const QVariant& valore) {
  db::Recordset* h = Testa();
  db::Recordset* r = Righe();
  if (!h || !r || !Modifica()) return;
  const ContestoDitta ditta = ContestoDaGlobali();
  const ColonneRighe& c = ColonneRighe::Magazzino();
  ErrSection s(QStringLiteral("Sect. GridMovv_BeforeColUpdate()"));
  const int esito = s.run([&] {
    Errore e;
    if (NuovaRigaGriglia(ditta, codice(), *h, *r, e) != 0) {
      VisErrore(e);
      return -1;
    }
    QVariant cella = valore;
    if (col == c.quantita) {
      // The quantity prices the line as a typed one does; a line without an article
      // asks nothing.
      IngressoCella in;
      in.colonna = col;
      in.testo = valore;
      in.codice = codice();
      in.ricarScon = numero(h->Value(QStringLiteral("RICARSCON"))) != 0;
      in.totali = TotaliMostrati();
      EsitoCella out;
      if (PrimaDiAggiornareCella(ditta, c, *h, *r, in, out) != 0) {
        r->Update();
        if (out.errore.presente()) VisErrore(out.errore);
        return -1;
      }
      if (out.totali.cambiati) MostraTotali(out.totali);
      cella = out.valore;
    }
    if (!cella.isNull()) r->SetValue(c.campo(col), cella);
    r->Update();
    return 0;
  });
  if (esito != 0) return;
  datMovv->RefreshBound();
  gridMovv->viewport()->update();
  DopoAggiornamento(col);
}

void frmPrdMov::DopoAggiornamento(int col) {
  ErrSection s(QStringLiteral("Sect. GridMovv_AfterColUpdate()"));
  s.run([&] {
    check2->setChecked(true);
    db::Recordset* r = Righe();
    if (!suRiga(r)) return 0;
    if (col == 4) r->SetValue(QStringLiteral("UNITA_MIS1"), r->Value(QStringLiteral("UNITA_MIS1")).toString().toUpper());
    const bool auto_ = barPP->ToolById(5)->Checked();
    const bool senzaArticolo = numero(r->Value(QStringLiteral("NUMERO"))) == 0;
    const bool codici = col >= 1 && col <= 3;
    if (col >= 5 && col <= 14 && CnfNoFatMlt != 4)
      r->SetValue(QStringLiteral("PREZZ_SCRC"), AggioRiga(ContestoDaGlobali(), *r));
    // A changed stock quantity is saved now, with its stock; the rest as the row is left.
    if (rigaMuove_ && !SalvaRigaCorrente()) return 0;
    if (!(auto_ && senzaArticolo && codici)) {
      if (codici && senzaArticolo) SalvaRigaCorrente();
      return 0;
    }
    // The article typed into a row without one: the line entry on what it begins with.
    const QString testo = r->Value(gridMovv->Column(col).DataField).toString().trimmed();
    if (testo.isEmpty()) return 0;
    r->SetValue(QStringLiteral("PERC_IND"), -1);
    if (!SalvaRigaCorrente()) return 0;
    CondizioneSql filtro, alt;
    FiltriArticoloDigitato(col, testo, qlonglong(numero(Testa()->Value(QStringLiteral("CODICE_CF")))), CnfPrdFCod, filtro, alt);
    const QString code = QString::number(codice());
    QMetaObject::invokeMethod(
        this,
        [this, code, filtro, alt] {
          EseguiSeekA(new frmSeekA, this, code, code, filtro, alt);
          if (gridMovv->isEnabled()) gridMovv->setFocus();
        },
        Qt::QueuedConnection);
    return 0;
  });
  FineModifica();
}

void frmPrdMov::BottoneCella(int col) {
  db::Recordset* r = Righe();
  if (!suRiga(r) || posizione(datMovv) == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (!gridMovv->AllowUpdate) return;
  if (col == 13) {
    QString field = QStringLiteral("*");
    ElabCampoMovv(2, this, field);
  }
  gridMovv->setFocus();
}

bool frmPrdMov::SalvaRigaCorrente() {
  db::Recordset* r = Righe();
  if (gridMovv->InModifica()) gridMovv->CommitEdit();
  if (!r || r->EditMode() == db::adEditNone) {
    rigaMuove_ = false;
    return true;
  }
  if (!rigaMuove_) return VerifGridEdt(datMovv, gridMovv) == 0;
  rigaMuove_ = false;
  Errore e;
  const int esito = SalvaRigaConScorta(Catalogo::Articoli().info(), ContestoDaGlobali(), *Testa(), *r, quantitaRiga_, e);
  if (esito != 0) {
    // The stock could not follow: the row's old values come back.
    r->CancelUpdate();
    VisErrore(e);
    datMovv->RefreshBound();
    gridMovv->viewport()->update();
    return false;
  }
  return true;
}
