// The list side of the job-order window: activation, the main tool bar and its
// combos, the quick searches, the rows view, the function keys, new, duplicate and
// delete.
#include "joborders/windows/frmComm/frmComm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>

#include "articles/engine/MdArticoli.h"
#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdErr.h"
#include "joborders/windows/frmSqlComm.h"
#include "lookup/windows/ElencoScheda.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/windows/SchedaElenco.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
}

frmComm::frmComm(QWidget* parent) : QWidget(parent) {
  buildForm();
  PreparaRighe();
  SSTab1->SetTab(0);
  strumentiScheda(false);
  for (Tool* t : ActiveBarPP->Bands(QStringLiteral("Principale"))->tools()) t->SetEnabled(false);
  for (const char* t : {"Calcola Medie"})
    ActiveBar23->Bands(QStringLiteral("Principale"))->Tools(QLatin1String(t))->SetEnabled(false);
  ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Anno Dest."))->SetVisible(false);
  Command1->setEnabled(false);
  Command8->setEnabled(false);
  connect(Command8, &QPushButton::clicked, this, [this] { SceltaCodice(); });
  tasti_ = new TastiFinestra(
      this,
      [this](QKeyEvent* e) {
        keyPressEvent(e);
        return true;
      },
      false);
}

frmComm::~frmComm() { unload(); }

commesse::Tabelle frmComm::Tabelle() const { return commesse::TabelleDi(Preventivi(), TBCom.right(2)); }

db::Recordset* frmComm::elenco() const {
  const auto& rs = DatMovCtl->Recordset();
  return rs && rs->IsOpen() ? rs.get() : nullptr;
}

long frmComm::numeroCorrente() const {
  db::Recordset* rs = elenco();
  if (!rs || rs->Eof() || rs->Bof() || rs->RecordCount() == 0) return 0;
  return long(rs->Value(QStringLiteral("NUMERO_DOC")).toLongLong());
}

// ---- Activation -------------------------------------------------------------------------

void frmComm::Form_Activate() {
  ErrSection s(QStringLiteral("Sect. Form_Activate()"));
  s.run([&] {
    Tool* anno = ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Anno"));
    const QString sfx = anno->Text().isEmpty() ? AnnoSfx : anno->Text().right(2);
    const commesse::Tabelle t = commesse::TabelleDi(Preventivi(), sfx);
    TBCom = t.testa;
    TBComm = t.righe;
    TBDocc = t.allegati;
    if (!lock_ && DatMovCtl->Recordset()) {
      int mode = 10, skip = 0;
      AdoFormAct(mode, DatMovCtl, skip);
    }
    return 0;
  });
}

// ---- Main tool bar ------------------------------------------------------------------------

void frmComm::ActiveBar22_ToolClick(Tool* tool) {
  if (busy_) return;
  const QString name = tool->Name();
  busy_ = true;
  const bool guarded = name == QLatin1String("Cancella") || name == QLatin1String("Duplica");
  if (guarded) {
    SSTab1->setEnabled(false);
    tool->SetEnabled(false);
    GridMov->setEnabled(false);
  }
  ErrSection s(QStringLiteral("Sect. ActiveBar22_ToolClick()"));
  s.run([&] {
    if (name == QLatin1String("Nuova"))
      CreaComm();
    else if (name == QLatin1String("Cancella"))
      CancellaComm();
    else if (name == QLatin1String("Duplica"))
      DuplicaComm();
    else if (name == QLatin1String("Ricerca") && SSTab1->Tab() == 0)
      SekkComm();
    else if (name == QLatin1String("Ricerca"))
      RicercaRighe();
    else if (name == QLatin1String("Calcola") && SSTab1->Tab() == 0)
      TotFatt();
    else if (name == QLatin1String("Stampa"))
      ElabStmpComm();
    else if (name == QLatin1String("Evasione"))
      EvasComm();
    else if (name == QLatin1String("Ricalcolo Mov.to")) {
      // Nothing to recompute on an empty list.
      if (!elenco() || elenco()->RecordCount() == 0) tool->SetChecked(false);
    } else if (name == QLatin1String("Uscita")) {
      busy_ = false;
      SetMousePointer(vbDefault);
      Esci();
      return 0;
    }
    return 0;
  });
  if (guarded) {
    SSTab1->setEnabled(true);
    tool->SetEnabled(true);
    GridMov->setEnabled(true);
  }
  busy_ = false;
}

CondizioneSql frmComm::FiltriCorrenti() const {
  Band* b = ActiveBar22->Bands(QStringLiteral("Principale"));
  const Tool* visto = b->Tools(QStringLiteral("Visto"));
  // The empty entry of a combo is no filter.
  return commesse::FiltriBarra(b->Tools(QStringLiteral("Gruppo"))->Text(), b->Tools(QStringLiteral("Stato"))->Text(),
                               visto->Text().isEmpty() ? -1 : visto->ListIndex());
}

void frmComm::TogliFiltri() {
  for (MaskEdBox* box : {MaskEdBox19, MaskEdBox3, MaskEdBox40, MaskEdBox20, MaskEdBox11, MaskTck}) {
    QSignalBlocker quiet(box);
    box->clear();
    box->setProperty("cercato", QString());
  }
  QSignalBlocker quiet(ActiveBar22);
  Band* b = ActiveBar22->Bands(QStringLiteral("Principale"));
  for (const char* t : {"Gruppo", "Stato", "Visto"}) b->Tools(QLatin1String(t))->SetListIndex(-1);
}

void frmComm::reopenList(const CondizioneSql& q) {
  DatMovCtl->SetRecordSource(q.sql, q.params);
  DatMovCtl->Refresh();
}

void frmComm::ActiveBar22_ComboSelChange(Tool* tool) {
  const QString name = tool->Name();
  if (name == QLatin1String("Anno Dest.") || tool->ListIndex() < 0) return;
  ErrSection s(QStringLiteral("Sect. ActiveBar22_ComboSelChange()"));
  s.run([&] {
    const CondizioneSql where = FiltriCorrenti();
    const bool anno = name == QLatin1String("Anno");
    if (anno) {
      if (!DatMovCtl->Recordset()) return 0;
      Form_Activate();
    }
    const CondizioneSql q = commesse::Elenco(StrAdo0, TBCom, where, CnfAccesso, where.vuota() || anno);
    SqlFAD0 = commesse::Elenco(StrAdo0, TBCom, {}, CnfAccesso, true);
    reopenList(q);
    if (anno) {
      const CondizioneSql r = commesse::RigheVuote(TBComm);
      DatMovvCtl->SetRecordSource(r.sql, r.params);
      DatMovvCtl->Refresh();
    }
    if (MaskEdBox19->isEnabled()) MaskEdBox19->setFocus();
    return 0;
  });
}

// ---- Quick searches -------------------------------------------------------------------------

void frmComm::VerSql(MaskEdBox* box, const QString& column) {
  if (SSTab1->Tab() != 0 || lock_ || busy_) return;
  ErrSection s(QStringLiteral("Sect. VerSql()"));
  s.run([&] {
    const CondizioneSql where = commesse::Inizia(column, box->text());
    reopenList(commesse::Elenco(StrAdo0, TBCom, where, CnfAccesso, where.vuota()));
    return 0;
  });
}

void frmComm::VerSql1() {
  if (SSTab1->Tab() != 0 || lock_ || busy_) return;
  ErrSection s(QStringLiteral("Sect. VerSql1()"));
  s.run([&] {
    const CondizioneSql where = commesse::Inizia(QStringLiteral("NOMIN_CF"), MaskEdBox11->text());
    reopenList(commesse::Elenco(StrAdo0, TBCom, where, CnfAccesso, where.vuota()));
    return 0;
  });
}

void frmComm::Ricerca(MaskEdBox* box, const QString& column) {
  if (SSTab1->Tab() != 0 || !elenco() || box->text().trimmed().isEmpty()) return;
  ErrSection s(QStringLiteral("Sect. ElaboraRicerca()"));
  s.run([&] {
    db::Recordset& rs = *elenco();
    if (rs.RecordCount() == 0) return 0;
    // The first record whose text begins with what was typed, every character
    // itself ("%" too), compared as the searches compare texts.
    const QString cercato = TestoRicercaLocale(box->text().trimmed());
    PointerGuard hourglass(PointerGuard::Hourglass);
    const auto clone = rs.Clone();
    for (clone->MoveFirst(); !clone->Eof(); clone->MoveNext())
      if (TestoRicercaLocale(clone->Value(column).toString().trimmed()).startsWith(cercato)) {
        rs.SetBookmark(clone->Bookmark());
        return 0;
      }
    NessunRisultato(box);
    return 0;
  });
}

// ---- Rows view ----------------------------------------------------------------------------

void frmComm::ElabVis(const QString& mode) {
  ErrSection s(QStringLiteral("Sect. ElabVis()"));
  s.run([&] {
    if (mode == QLatin1String("*")) {
      for (QRadioButton* o : {OptArticoli, OptLavorazioni, OptTutte}) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
      }
    }
    ordine_ = OptOrd2->isChecked() ? 1 : OptOrd3->isChecked() ? 2 : 0;
    OrdComm = ordine_;
    const long n = schedaNumero_ ? schedaNumero_ : numeroCorrente();
    QString vista;
    if (mode != QLatin1String("*") && mode != QLatin1String("%"))
      vista = OptArticoli->isChecked() ? QStringLiteral("A") : OptLavorazioni->isChecked() ? QStringLiteral("L") : QString();
    const CondizioneSql q = commesse::RigheDi(TBComm, n, vista, ordine_, StileData);
    DatMovvCtl->SetRecordSource(q.sql, q.params);
    DatMovvCtl->Refresh();
    return 0;
  });
}

// ---- New, duplicate, delete ---------------------------------------------------------------

int frmComm::CreaComm() {
  if (SSTab1->Tab() != 0) return -1;
  PointerGuard hourglass(PointerGuard::Hourglass);
  if (!MaskEdBox11->text().isEmpty()) MaskEdBox11->clear();
  long key = 0;
  Errore err;
  {
    Sezione sect(QStringLiteral("Sect. CreaComm()"), err);
    sect.run([&] {
      QString a = ElabLingArtTesto(12, 0);
      commesse::NuovaCommessa in;
      in.t = Tabelle();
      in.listaVuota = !elenco() || elenco()->RecordCount() == 0;
      in.gruppo = ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Gruppo"))->Text();
      in.testoAperto = a;
      // A window opened for one customer gives the new document that customer.
      if (Variante == 22) in.cliente = RifCli.toLong();
      key = commesse::CreaCommessa(*CnComm, ContestoDaGlobali(), in);
      return 0;
    });
  }
  if (err.presente()) {
    VisErrore(err);
    return -1;
  }
  ErrSection s(QStringLiteral("Sect. CreaComm()"));
  return s.run([&] {
    DatMovCtl->Refresh();
    if (elenco() && !VaiA(*elenco(), QStringLiteral("NUMERO_DOC"), qlonglong(key))) {
      // A list filtered by the searches or the bar does not show the new document:
      // the filters go and the list shows the year again, the new one with it.
      TogliFiltri();
      reopenList(SqlFAD0);
    }
    if (!elenco() || !VaiA(*elenco(), QStringLiteral("NUMERO_DOC"), qlonglong(key))) return -1;
    bookmark_ = QVariant();
    nuovo_ = true;
    SSTab1->SetTabCaption(1, TxtScheda + QStringLiteral("..."));
    SSTab1->SetTab(1);
    SSTab2->SetTab(0);
    return 0;
  });
}

int frmComm::DuplicaComm() {
  Band* b = ActiveBar22->Bands(QStringLiteral("Principale"));
  Tool* dest = b->Tools(QStringLiteral("Anno Dest."));
  Tool* anno = b->Tools(QStringLiteral("Anno"));
  const long n = numeroCorrente();
  if (n == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return -1;
  }
  if (!dest->Visible()) {
    // First click: the destination year is chosen, the second click copies.
    dest->Clear();
    for (int i = 0; i < anno->ListCount(); ++i) dest->AddItem(anno->List(i));
    dest->SetText(anno->Text());
    dest->SetListIndex(anno->ListIndex());
    dest->SetVisible(true);
    anno->SetEnabled(false);
    pendingDup_ = true;
    dupNumero_ = n;
    return 0;
  }
  const auto fine = [&] {
    anno->SetEnabled(true);
    dest->SetVisible(false);
    pendingDup_ = false;
  };
  const QString annoDest = dest->Text().right(2);
  if (MsgBox(DizionMsg(989), vbYesNo | vbQuestion, kMorvo) != vbYes) return fine(), -1;
  const bool righe = MsgBox(DizionMsg(670), vbYesNo | vbQuestion, kMorvo) == vbYes;
  int count = 0;
  {
    ErrSection s(QStringLiteral("Sect. Open db(s) ..."));
    if (s.run([&] {
          count = commesse::ContaRighe(*CnComm, TBComm, n);
          return 0;
        }) != 0)
      return fine(), -1;
  }
  if (count == 0 && MsgBox(DizionMsg(4) + QStringLiteral("\n\n") + DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes)
    return fine(), -1;
  if (annoDest != TBCom.right(2) && MsgBox(DizionMsg(663), vbYesNo | vbQuestion, kMorvo) != vbYes) return fine(), -1;
  Errore err;
  {
    Sezione sect(QStringLiteral("Sect. (1) Copy ..."), err);
    sect.run([&] {
      commesse::Duplicazione in;
      in.da = Tabelle();
      in.annoDestinazione = annoDest;
      in.numeroDoc = n;
      in.righe = righe;
      in.testoAperto = ElabLingArtTesto(12, 0);
      commesse::DuplicaCommessa(*CnComm, ContestoDaGlobali(), in);
      return 0;
    });
  }
  fine();
  if (err.presente()) {
    VisErrore(err);
    return -1;
  }
  ErrSection s(QStringLiteral("Sect. Toolbar ..."));
  s.run([&] {
    DatMovCtl->Refresh();
    if (!CnfAccesso && elenco() && elenco()->RecordCount() > 0) elenco()->MoveLast();
    return 0;
  });
  MsgBox(DizionMsg(43), vbInformation, kMorvo);
  return 0;
}

int frmComm::CancellaComm() {
  const long n = numeroCorrente();
  if (n == 0 || NoCanCom) {
    MsgBox(DizionMsg(661), vbInformation, kMorvo);
    return -1;
  }
  if (elenco()->Value(QStringLiteral("RUNDOC")).toInt() != 0 &&
      MsgBox(DizionMsg(520), vbYesNo | vbQuestion, kMorvo) != vbYes)
    return -1;
  if (MsgBox(DizionMsg(985), vbYesNo | vbQuestion, kMorvo) != vbYes) return -1;
  PointerGuard hourglass(PointerGuard::Hourglass);
  Errore err;
  commesse::EsitoCancellazione out;
  {
    Sezione sect(QStringLiteral("Sect. CancellaComm()"), err);
    sect.run([&] {
      out = commesse::CancellaCommessa(*CnComm, ContestoDaGlobali(), Tabelle(), n);
      return 0;
    });
  }
  if (err.presente()) {
    VisErrore(err);
    return -1;
  }
  if (out.rifiuto == 662) {
    // the refusal names the launch
    MsgBox(DizionMsg(662) + out.lancio + QStringLiteral(")!"), vbInformation, kMorvo);
    return -1;
  }
  CancellaFile(out.file);
  ErrSection s(QStringLiteral("Sect. CancellaComm()"));
  return s.run([&] {
    const int pos = elenco()->AbsolutePosition();
    DatMovCtl->Refresh();
    db::Recordset* rs = elenco();
    bookmark_ = QVariant();
    if (rs && rs->RecordCount() > 0) rs->SetAbsolutePosition(std::min(std::max(pos, 1), rs->RecordCount()));
    return 0;
  });
}

int frmComm::SekkComm() {
  QPointer<frmSqlComm> dlg = new frmSqlComm(this);
  CondizioneSql cond;
  bool perConsegna = false;
  const int r = ApriSqlComm(dlg, this, cond, perConsegna);
  if (r != 0) return -1;
  ErrSection s(QStringLiteral("Sect. SekkComm()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    Tool* ric = ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Ricalcolo Mov.to"));
    ric->SetVisible(!perConsegna);
    const CondizioneSql where = commesse::Unisci(cond, FiltriCorrenti());
    reopenList(commesse::Elenco(StrAdo0, TBCom, where, CnfAccesso, false,
                                commesse::OrdineRicerca(perConsegna, CnfAccesso, StileData)));
    bookmark_ = QVariant();
    if (elenco() && elenco()->RecordCount() > 0) bookmark_ = elenco()->Bookmark();
    return 0;
  });
}

void frmComm::Esci() { close(); }

// ---- Events ---------------------------------------------------------------------------------

void frmComm::listaMossa(int reason) {
  AdoNumRec(DatMovCtl, reason);
  if (SSTab1->Tab() != 0) return;
  Band* b = ActiveBar22->Bands(QStringLiteral("Principale"));
  // A pending duplication is dropped when the list moves to another record, by the
  // mouse or the keys alike.
  if (pendingDup_ && !busy_ && numeroCorrente() != dupNumero_) {
    b->Tools(QStringLiteral("Anno"))->SetEnabled(true);
    b->Tools(QStringLiteral("Anno Dest."))->SetVisible(false);
    pendingDup_ = false;
  }
}

void frmComm::righeMosse(int reason) {
  AdoNumRec(DatMovvCtl, reason);
  if (GridMovv->Tag == QLatin1String("X") || SSTab1->Tab() != 1) return;
  const auto& rs = DatMovvCtl->Recordset();
  Band* b = ActiveBarPP->Bands(QStringLiteral("Principale"));
  const bool current = rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof();
  b->Tools(QStringLiteral("Evasa"))->SetChecked(current && rs->Value(QStringLiteral("RUN")).toInt() != 0);
  b->Tools(QStringLiteral("Esclusa"))->SetChecked(current && rs->Value(QStringLiteral("ESCL")).toInt() != 0);
  b->Tools(QStringLiteral("Evasa"))->SetEnabled(current && Modificabile());
  b->Tools(QStringLiteral("Esclusa"))->SetEnabled(current && Modificabile());
  b->Tools(QStringLiteral("Dettaglio Riga"))->SetEnabled(DettaglioDisponibile());
}

void frmComm::keyPressEvent(QKeyEvent* e) {
  const int k = e->key();
  if (busy_ && k >= Qt::Key_F1 && k <= Qt::Key_F12) return;
  const bool card = SSTab1->Tab() == 1;
  switch (k) {
    case Qt::Key_F2:
      if (!card) {
        SSTab1->SetTab(1);
      } else {
        // On the card: the articles, with Shift the working rows.
        Tool* t = ActiveBarPP->Bands(QStringLiteral("Principale"))
                      ->Tools(e->modifiers() & Qt::ShiftModifier ? QStringLiteral("Lavorazioni") : QStringLiteral("Articoli"));
        if (t->Enabled()) ActiveBarPP_ToolClick(t);
      }
      return;
    case Qt::Key_F3:
      if (card && SSTab2->Tab() == 1) {
        if (Command2->isEnabled()) Command2_Click();
      } else {
        SSTab1->SetTab(1);
        SSTab2->SetTab(1);
      }
      return;
    case Qt::Key_F4:
      if (card)
        SSTab1->SetTab(0);
      else
        ActiveBar22_ToolClick(ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Nuova")));
      return;
    case Qt::Key_F5:
      if (card)
        SSTab1->SetTab(0);
      else
        ActiveBar22_ToolClick(ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Cancella")));
      return;
    case Qt::Key_F8: {
      Tool* t = ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Stampa"));
      if (t->Enabled()) ActiveBar22_ToolClick(t);
      return;
    }
    case Qt::Key_F9:
      if (card) VariantiRiga();
      return;
    case Qt::Key_Escape:
      if (card) {
        if (SSTab1->isEnabled()) SSTab1->SetTab(0);
      } else {
        Esci();
      }
      return;
    default:
      if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return;
      QWidget::keyPressEvent(e);
  }
}

bool frmComm::eventFilter(QObject* o, QEvent* e) {
  auto* box = qobject_cast<MaskEdBox*>(o);
  // Quick searches: on every change, or on leaving the box with CnfRicTab.
  if (box && (box == MaskEdBox19 || box == MaskEdBox20 || box == MaskTck || box == MaskEdBox11 || box == MaskEdBox3 ||
              box == MaskEdBox40)) {
    const auto column = [&]() -> QString {
      if (box == MaskEdBox19) return QStringLiteral("NUMERO");
      if (box == MaskEdBox20) return QStringLiteral("DESCRIZIONE");
      if (box == MaskTck) return QStringLiteral("REQNUM");
      if (box == MaskEdBox3) return QStringLiteral("NUMEROBIS");
      if (box == MaskEdBox40) return QStringLiteral("CODDES");
      return QStringLiteral("NOMIN_CF");
    };
    if (e->type() == QEvent::KeyRelease) {
      auto* ke = static_cast<QKeyEvent*>(e);
      if (ke->text().isEmpty() && ke->key() != Qt::Key_Backspace && ke->key() != Qt::Key_Delete) return false;
      // Only a change of the text searches: the release of Esc, Enter or Tab that
      // brought the focus here leaves the list where it is.
      if (box->property("cercato").toString() == box->text()) return false;
      box->setProperty("cercato", box->text());
      const bool empty = box->text().isEmpty();
      if (box == MaskEdBox3 || box == MaskEdBox40) {
        if (!CnfRicTab) Ricerca(box, column());
      } else if (box == MaskEdBox11) {
        if (!CnfRicTab || empty) VerSql1();
      } else if (!CnfRicTab || (box == MaskEdBox19 && empty)) {
        VerSql(box, column());
      }
    } else if (e->type() == QEvent::FocusOut && CnfRicTab) {
      const bool empty = box->text().isEmpty();
      if (box == MaskEdBox3 || box == MaskEdBox40) {
        if (!empty) Ricerca(box, column());
      } else if (box == MaskEdBox11) {
        if (!empty && MaskEdBox20->text().isEmpty()) VerSql1();
      } else if (box != MaskEdBox19 || !empty) {
        VerSql(box, column());
      }
    }
    return false;
  }
  if (o == GridMovv->viewport()) {
    if (ClicMaiuscolo(e, DatMovvCtl)) return true;
    if (e->type() == QEvent::MouseButtonDblClick && SSTab1->Tab() == 1) {
      QMetaObject::invokeMethod(this, [this] { DettaglioRiga(); }, Qt::QueuedConnection);
      return true;
    }
  }
  // The grid left: the row being typed is saved.
  if (o == GridMovv && e->type() == QEvent::FocusOut && SSTab1->Tab() == 1 && !digitando_ &&
      !GridMovv->isAncestorOf(QApplication::focusWidget())) {
    VerifGridEdt(DatMovvCtl, GridMovv);
    // Left on the new line: the cursor goes back to the last row's description.
    const auto& rs = DatMovvCtl->Recordset();
    const QModelIndex cur = GridMovv->currentIndex();
    if (rs && rs->IsOpen() && rs->RecordCount() > 0 && cur.isValid() && GridMovv->IsNewLine(cur.row()))
      GridMovv->setCurrentIndex(GridMovv->model()->index(rs->RecordCount() - 1, commesse::cDescrizione));
  }
  if (o == GridMov->viewport()) {
    if (ClicMaiuscolo(e, DatMovCtl)) return true;
    if (e->type() == QEvent::MouseButtonDblClick && SSTab1->isTabEnabled(1)) {
      QMetaObject::invokeMethod(this, [this] { SSTab1->SetTab(1); }, Qt::QueuedConnection);
      return true;
    }
  }
  // A double click on either tab strip: editing starts.
  if ((o == SSTab1->tabBar() || o == SSTab2->tabBar()) && e->type() == QEvent::MouseButtonDblClick) {
    if (SSTab1->Tab() == 1 && SSTab1->TabCaption(1) == TxtSchedaDC && numeroCorrente() != 0) {
      bool on = true;
      OnOff(on);
    }
    return true;
  }
  if ((o == Text1 || o == Text2) && e->type() == QEvent::MouseButtonDblClick) {
    ElabTextNom(o == Text1 ? QString() : QStringLiteral("1"));
    return true;
  }
  if (o == MaskEdBox92 && e->type() == QEvent::FocusOut) {
    QMetaObject::invokeMethod(this, [this] { MaskEdBox92_Validate(); }, Qt::QueuedConnection);
    return false;
  }
  if (o == MaskEdBox92 && e->type() == QEvent::FocusIn) vecchiaData_ = MaskEdBox92->ClipText();
  // Bound fields write what the user left into the record.
  if (e->type() == QEvent::FocusOut && campi_.contains(static_cast<QWidget*>(o)) && Editando())
    RegistraCampo(DatMovCtl, static_cast<QWidget*>(o));
  return QWidget::eventFilter(o, e);
}

void frmComm::closeEvent(QCloseEvent* e) {
  if (SSTab1->Tab() == 1 && !LasciaScheda()) {
    e->ignore();
    return;
  }
  unload();
  e->accept();
}

void frmComm::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  ErrSection s(QStringLiteral("Sect. Form_Unload()"));
  s.run([&] {
    FineDocumento(this, Preventivi() ? QStringLiteral("Tremilauno") : QStringLiteral("Tremila"), MainWin ? MainWin : Zero(),
                  MenuBloccati, blocco_, DatMovCtl);
    return 0;
  });
}
