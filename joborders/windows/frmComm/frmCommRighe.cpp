// The rows of the job-order window: the rows grid as a user types into it (the rules
// of a typed cell, the row made by typing on the new line, the margin, the automatic
// article search, the VAT button) and the commands of the rows tool bar.
#include <QAbstractItemView>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>

#include "articles/windows/CelleGriglia.h"
#include "core/engine/Globals.h"
#include "core/windows/ChiediERipeti.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/Spazz1.h"
#include "documents/engine/MdTotMov.h"
#include "documents/windows/FinestreRiga.h"
#include "documents/windows/SpazioBloccato.h"
#include "documents/windows/frmDetRigBO.h"
#include "documents/windows/frmDetRigVxx.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "joborders/windows/frmComm1.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekAA.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "warehouse/windows/GestSelettori.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

Tool* strumento(const frmComm* w, const char* name) {
  return w->ActiveBarPP->Bands(QStringLiteral("Principale"))->Tools(QString::fromUtf8(name));
}

bool suRiga(const db::Recordset* rs) { return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof(); }

// The cells of the rows grid: typed as text, checked by the window's rules; a
// fulfilled row takes no edit; while a cell is edited the window's list tab and bars
// wait.
class CelleRigheComm : public CelleGriglia {
 public:
  CelleRigheComm(frmComm* w) : CelleGriglia(w->GridMovv, {commesse::cIva}), w_(w) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    if (!w_->Modificabile() || w_->GridMovv->Tag == QLatin1String("X")) return nullptr;
    const auto& rs = w_->DatMovvCtl->Recordset();
    if (rs && rs->IsOpen() && !w_->GridMovv->IsNewLine(i.row())) {
      const int run = rs->FieldIndex(QStringLiteral("RUN"));
      if (run >= 0 && rs->ValueAt(i.row() + 1, run).toInt() != 0) return nullptr;  // a fulfilled row
    }
    w_->StatoCella(true);
    QWidget* editor = CelleGriglia::createEditor(parent, o, i);
    // A description longer than the row keeps sounds while it is typed.
    if (auto* e = qobject_cast<QLineEdit*>(editor); e && i.column() == commesse::cDescrizione)
      QObject::connect(e, &QLineEdit::textEdited, w_, [w = w_](const QString& t) {
        if (t.trimmed().size() > commesse::kLunghezzaDescrizione && w->Bip) w->Bip();
      });
    return editor;
  }
  void destroyEditor(QWidget* editor, const QModelIndex& i) const override {
    CelleGriglia::destroyEditor(editor, i);
    w_->StatoCella(false);
    w_->FineModifica();
  }

 private:
  frmComm* w_;
};

// What the VAT picker of a row reaches of the window.
class IvaRighe : public MovvCaller {
 public:
  explicit IvaRighe(frmComm* w) : w_(w) {}
  DataControl* DatMovv() override { return w_->DatMovvCtl; }
  DataControl* DatMov() override { return w_->DatMovCtl; }
  DataGrid* GridMovv() override { return w_->GridMovv; }
  QString FormTag() const override { return w_->Tag; }

 private:
  frmComm* w_;
};

// What the insertion of an empty row reaches of the window.

}  // namespace

// ---- State ------------------------------------------------------------------------------

db::Recordset* frmComm::RigaCorrente() const {
  const auto& rs = DatMovvCtl->Recordset();
  return suRiga(rs.get()) ? rs.get() : nullptr;
}

std::shared_ptr<db::Connection> frmComm::ConnessioneScheda() const { return lockConn_ && lockConn_->alive() ? lockConn_ : CnComm; }

bool frmComm::RicalcoloSegnato() const { return check2->isChecked(); }

void frmComm::SegnaRicalcolo(bool on) { check2->setChecked(on); }

void frmComm::StrumentiRighe() {
  const bool edit = Modificabile();
  const bool riga = RigaCorrente() != nullptr;
  for (const char* t : {"Spazio", "Articoli", "Lavorazioni", "Cancella", "Auto Art."}) strumento(this, t)->SetEnabled(edit);
  strumento(this, "Inversione")->SetEnabled(edit && InvertiQtaRighe != nullptr);
  // The row windows open on any row, also to look at it.
  strumento(this, "Dettaglio Riga")->SetEnabled(DettaglioDisponibile());
  // Windows this build has not: the notes turned into rows, the labels, the business
  // intelligence.
  for (const char* t : {"Note", "Etichette", "BI"}) strumento(this, t)->SetEnabled(false);
  // The back order of the current row, also to look at it.
  strumento(this, "Back-Order")->SetEnabled(riga);
  strumento(this, "Evasa")->SetEnabled(edit && riga);
  strumento(this, "Esclusa")->SetEnabled(edit && riga);
  GridMovv->AllowUpdate = edit;
  if (GridMovv->AllowAddNew != edit) {
    GridMovv->AllowAddNew = edit;
    GridMovv->ReBind();
  }
  if (CelleRighe) CelleRighe->BottoniAttivi = edit;
  GestDeppOnOff(ActiveBarPP, DatMovCtl->Recordset().get(), DatMovvCtl->Recordset().get(), edit);
}

bool frmComm::RigaLavorazione(const db::Recordset& r) {
  return r.Value(QStringLiteral("CODCENTRO")).toLongLong() > 0 ||
         r.Value(QStringLiteral("TIPO")).toString().trimmed().compare(QLatin1String("L"), Qt::CaseInsensitive) == 0;
}

bool frmComm::DettaglioDisponibile() const {
  const db::Recordset* r = RigaCorrente();
  // Without a row the command says so; a working row has a window of its own.
  if (!r) return ApreDettaglioRiga != nullptr;
  return RigaLavorazione(*r) ? ApreDettaglioLavorazione != nullptr : ApreDettaglioRiga != nullptr;
}

void frmComm::StatoCella(bool editing) {
  // While a cell is edited the header's bars wait (the list tab and the rows bar wait
  // by the base).
  for (ActiveBar* b : {ActiveBar21, ActiveBar23})
    if (QToolBar* t = b->Bands(QStringLiteral("Principale"))->toolBar(nullptr)) t->setEnabled(!editing);
}

bool frmComm::PrimaDellaModifica(int col) {
  (void)col;
  return Modificabile() && GridMovv->Tag != QLatin1String("X");
}

const ColonneRighe& frmComm::Colonne() const {
  // The job order's rules are its own (ScriveCella): of the document rules' columns
  // only the VAT's is its.
  static const ColonneRighe c = [] {
    ColonneRighe r;
    r.iva = commesse::cIva;
    return r;
  }();
  return c;
}

void frmComm::FiltriArticolo(int col, const QString& testo, CondizioneSql& filtro, CondizioneSql& alt) const {
  filtro = commesse::RicercaAutomatica(col, testo);
  alt = CondizioneSql{};
}

// ---- The rows grid ----------------------------------------------------------------------

bool frmComm::ScriveCella(int colonna, const QVariant& testo, bool nuova) {
  // The row the cell belongs to, taken now (the new line a row past the last); the rules
  // run once the edit is over, with the editor gone.
  const auto& rsp = DatMovvCtl->Recordset();
  if (!rsp || !rsp->IsOpen()) return false;
  const int riga = nuova ? rsp->RecordCount() : rsp->AbsolutePosition() - 1;
  QPointer<frmComm> self(this);
  const QString t = testo.toString();
  QMetaObject::invokeMethod(
      this, [self, riga, colonna, t] {
        if (self) self->digitata(riga, colonna, t);
      },
      Qt::QueuedConnection);
  return true;
}

void frmComm::digitata(int riga, int colonna, const QString& testo) {
  if (GridMovv->Tag == QLatin1String("X") || !Modificabile() || digitando_) return;
  const auto& rsp = DatMovvCtl->Recordset();
  if (!rsp || !rsp->IsOpen()) return;
  db::Recordset& rs = *rsp;
  db::Recordset& testa = *DatMovCtl->Recordset();
  digitando_ = true;
  const ContestoDitta ditta = ContestoDaGlobali();
  ErrSection s(QStringLiteral("Sect. GridMovv_BeforeColUpdate()"));
  s.run([&] {
    bool nuova = false;
    if (riga >= rs.RecordCount()) {
      // A row made by typing on the new line: a "V" row with the document's defaults.
      int add = 2;
      QString none;
      bool noLock = false;
      if (BlockDBAdo(add, rs, none, noLock) != 0) return -1;
      Errore e;
      if (commesse::NuovaRigaDigitata(ditta, vrf.toInt(), testa, rs, e) != 0) {
        rs.CancelUpdate();
        VisErrore(e);
        return -1;
      }
      rs.Update();
      rs.MoveLast();
      nuova = true;
    } else {
      if (rs.AbsolutePosition() != riga + 1) rs.SetAbsolutePosition(riga + 1);
    }
    const commesse::TestaRighe th = commesse::TestaRigheDi(testa);
    const commesse::ValoriRiga prima = commesse::ValoriDi(rs);
    commesse::ValoriRiga dopo = prima;
    commesse::Digitazione in{colonna, testo, {}};
    commesse::EsitoDigitazione out;
    // The loop tells the refusal (223) or the notice (222) in its information box.
    ChiediERipeti(in.risposte, out, [&] {
      dopo = prima;
      commesse::DigitaRiga(ditta, th, dopo, in, out);
      return 0;
    });
    if (out.annullata) {
      GridMovv->viewport()->update();
      return 0;
    }
    // A row made by typing takes the typed value; only the ordered quantity goes on
    // with the rules.
    if (nuova && colonna != commesse::cQtaOrdinata) {
      const QString f = commesse::CampoRiga(colonna);
      commesse::ValoriRiga solo = prima;
      solo[f] = dopo.value(f);
      dopo = solo;
    }
    commesse::ScriviValori(rs, prima, dopo);
    SegnaRicalcolo(true);
    const bool autoArt = strumento(this, "Auto Art.")->Checked() && rs.Value(QStringLiteral("NUMERO")).toLongLong() == 0 &&
                         (colonna == commesse::cCodice || colonna == commesse::cDescrizione) && !testo.trimmed().isEmpty();
    if (autoArt) {
      // The article picker on the articles the typed text begins: the chosen one takes this row.
      rs.SetValue(QStringLiteral("NUMERO"), -1);
      const qlonglong sqz = rs.Value(QStringLiteral("SQZ")).toLongLong();
      digitando_ = false;
      CondizioneSql filtro, alt;
      FiltriArticolo(colonna, testo, filtro, alt);
      SeekA(this, vrf, vrf, filtro, alt);
      // Left without a choice, the row is no article's and keeps what was typed.
      if (db::Recordset* r = RigaCorrente(); r && r->Value(QStringLiteral("SQZ")).toLongLong() == sqz &&
                                              r->Value(QStringLiteral("NUMERO")).toLongLong() == -1) {
        r->SetValue(QStringLiteral("NUMERO"), 0);
        r->Update();
      }
      rilegiRighe(sqz);
      if (GridMovv->isEnabled()) GridMovv->setFocus();
      return 0;
    }
    if (rs.EditMode() != db::adEditNone) rs.Update();
    if (commesse::MargineDopo(ditta, colonna)) {
      int uno = 1;
      if (AggRecAdo(uno, rs, QStringLiteral("PREZZ_SCRC"), commesse::Margine(ditta, commesse::ValoriDi(rs))) != 0) return -1;
    }
    return 0;
  });
  digitando_ = false;
  StrumentiRighe();
}

void frmComm::rilegiRighe(qlonglong sqz) {
  ErrSection s(QStringLiteral("Sect. ElabVis()"));
  s.run([&] {
    const auto& rs = DatMovvCtl->Recordset();
    if (!rs || !rs->IsOpen()) return 0;
    if (rs->EditMode() != db::adEditNone) rs->CancelUpdate();
    rs->Requery();
    if (sqz > 0) {
      rs->MoveFirst();
      rs->FindKey(QStringLiteral("SQZ"), sqz);
      if (rs->Eof() && rs->RecordCount() > 0) rs->MoveLast();
    } else if (rs->RecordCount() > 0) {
      rs->MoveLast();
    }
    return 0;
  });
}

void frmComm::BottoneIva() {
  if (!RigaCorrente()) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (!Modificabile()) return;
  ErrSection s(QStringLiteral("Sect. GridMovv_ButtonClick()"));
  s.run([&] {
    if (VerifGridEdt(DatMovvCtl, GridMovv) != 0) return -1;
    const qlonglong sqz = RigaCorrente()->Value(QStringLiteral("SQZ")).toLongLong();
    const QVariant prima = RigaCorrente()->Value(QStringLiteral("ALIQCOD"));
    IvaRighe caller(this);
    QString field;
    if (ElabCampoMovv(2, &caller, field) != 0) return -1;
    // The row repriced is saved also when it is the last one (the cursor then stays).
    if (VerifGridEdt(DatMovvCtl, GridMovv) != 0) return -1;
    // Another rate changes the document's VAT: its totals are due again.
    const auto c = DatMovvCtl->Recordset()->Clone();
    c->MoveFirst();
    c->FindKey(QStringLiteral("SQZ"), sqz);
    if (!c->Eof() && c->Value(QStringLiteral("ALIQCOD")).toString() != prima.toString()) SegnaRicalcolo(true);
    GridMovv->setFocus();
    return 0;
  });
}

// ---- The rows tool bar --------------------------------------------------------------------

void frmComm::Inversione() {
  if (!Modificabile() || !InvertiQtaRighe || !DatMovvCtl->Recordset()) return;
  if (VerifGridEdt(DatMovvCtl, GridMovv) == 0) InvertiQtaRighe(*ConnessioneScheda(), *DatMovvCtl->Recordset());
}

void frmComm::Spazio() {
  if (!Modificabile()) return;
  const auto& rsp = DatMovvCtl->Recordset();
  if (!rsp || !rsp->IsOpen()) return;
  db::Recordset& rs = *rsp;
  if (VerifGridEdt(DatMovvCtl, GridMovv) != 0) return;
  db::Recordset& testa = *DatMovCtl->Recordset();
  QVariantMap defaults{{QStringLiteral("NUMERO_DOC"), testa.Value(QStringLiteral("NUMERO_DOC"))},
                       {QStringLiteral("DATA"), testa.Value(QStringLiteral("DATA"))},
                       {QStringLiteral("DATACONS"), testa.Value(QStringLiteral("DATACONS"))}};
  if (!testa.Value(QStringLiteral("PERC_IVA")).isNull())
    for (const char* c : {"PERC_IVA", "ALIQCOD", "PERC_IND"}) defaults.insert(QLatin1String(c), testa.Value(QLatin1String(c)));
  const qlonglong a = suRiga(&rs) ? rs.Value(QStringLiteral("SQZ")).toLongLong() : 0;
  Errore err;
  SpazioBloccato(GridMovv, rs, vrf, defaults, QString(), [&](db::Connection& cn) { commesse::BloccaRigheDa(cn, Tabelle(), schedaNumero_, a); },
                 err);
  if (err.presente()) {
    VisErrore(err);
    rilegiRighe(a);
  }
}

void frmComm::Lavorazioni() {
  if (!Modificabile()) return;
  if (VerifGridEdt(DatMovvCtl, GridMovv) != 0) return;
  const QList<qlonglong> scritte = InsLavCentro(new frmComm1, this);
  if (scritte.isEmpty()) return;
  SegnaRicalcolo(true);
  rilegiRighe(scritte.last());
  if (GridMovv->isEnabled()) GridMovv->setFocus();
}

int frmComm::CancellaRigaDocumento(qlonglong sqz, IngressoCanc& in, EsitoCanc& out) {
  (void)in;
  // The row with the production commitments it gives back, on the card's connection.
  Sezione sect(QStringLiteral("Sect. CancRecMov()"), out.errore);
  return sect.run([&] {
    commesse::CancellaRiga(*ConnessioneScheda(), ContestoDaGlobali(), Tabelle(), schedaNumero_, sqz, ImpegniProduzione);
    return 0;
  });
}

void frmComm::ElabFlagRiga(Tool* tool, const QString& campo) {
  db::Recordset* rs = RigaCorrente();
  if (!rs || !Modificabile()) return;
  const bool stato = rs->Value(campo).toInt() != 0;
  // The tool shows the row's stored state until the change is saved.
  tool->SetChecked(stato);
  if (MsgBox(DizionMsg(campo == QLatin1String("RUN") ? 74 : 75), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  if (VerifGridEdt(DatMovvCtl, GridMovv) != 0) return;
  const qlonglong sqz = rs->Value(QStringLiteral("SQZ")).toLongLong();
  Errore err;
  {
    Sezione sect(QStringLiteral("Sect. ElabFlagRiga()"), err);
    sect.run([&] {
      commesse::CambiaFlagRiga(ContestoDaGlobali(), *ConnessioneScheda(), Tabelle(), sqz, campo, !stato);
      return 0;
    });
  }
  ErrSection s(QStringLiteral("Sect. ElabFlagRiga()"));
  s.run([&] {
    if (db::Recordset* r = RigaCorrente()) r->Resync();
    return 0;
  });
  if (err.presente()) {
    VisErrore(err);
    if (db::Recordset* r = RigaCorrente()) tool->SetChecked(r->Value(campo).toInt() != 0);
    return;
  }
  tool->SetChecked(!stato);
  SegnaRicalcolo(true);
  GridMovv->viewport()->update();
}

bool frmComm::DettaglioDellaFinestra(bool editabile, bool& cambiato) {
  db::Recordset* rs = RigaCorrente();
  // A working row has its window, every other row the documents' one.
  const auto& apri = rs && RigaLavorazione(*rs) ? ApreDettaglioLavorazione : ApreDettaglioRiga;
  cambiato = apri && apri(this, DatMovvCtl, editabile);
  return true;
}

void frmComm::BackOrder() {
  if (!RigaCorrente()) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (VerifGridEdt(DatMovvCtl, GridMovv) != 0) return;
  VisDetRigBO(vrf, DatMovvCtl, Modificabile(), this);
  if (GridMovv->isEnabled()) GridMovv->setFocus();
}

void frmComm::VariantiRiga() {
  if (schedaNumero_ == 0 || !RigaCorrente()) return;
  if (VerifGridEdt(DatMovvCtl, GridMovv) != 0) return;
  // Changed only where the card may be changed: its record lock is held.
  bool editabile = Modificabile();
  VisDetRigVxx(new frmDetRigVxx, this, 3000, DatMovCtl, DatMovvCtl, editabile);
  if (GridMovv->isEnabled()) GridMovv->setFocus();
}

// ---- Set-up -------------------------------------------------------------------------------

void frmComm::PreparaRighe() {
  auto* celle = new CelleRigheComm(this);
  CelleRighe = celle;
  // The typed text goes on to the base, which hands it to the job order's rules.
  celle->Verifica = [](int, const QString&, QVariant&) { return true; };
  connect(celle, &CelleGriglia::Bottone, this, [this](int col) {
    if (col == commesse::cIva) BottoneIva();
  });
  // The cursor never rests on the kind column.
  connect(GridMovv->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& cur, const QModelIndex& old) {
    if (cur.isValid() && cur.column() == commesse::cTipo && old.isValid() && old.column() > 0)
      QMetaObject::invokeMethod(this, [this, r = cur.row(), c = old.column()] { GridMovv->setCurrentIndex(GridMovv->model()->index(r, c)); },
                                Qt::QueuedConnection);
  });
}
