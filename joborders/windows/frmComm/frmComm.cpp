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
#include "joborders/engine/MdTotComm.h"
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

frmComm::frmComm(QWidget* parent) : FinestraDocumento(parent) {
  buildForm();
  PreparaRighe();
  SSTab1->SetTab(0);
  StrumentiPerScheda(0);
  for (Tool* t : ActiveBarPP->Bands(QStringLiteral("Principale"))->tools()) t->SetEnabled(false);
  for (const char* t : {"Calcola Medie"})
    ActiveBar23->Bands(QStringLiteral("Principale"))->Tools(QLatin1String(t))->SetEnabled(false);
  ActiveBar22->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("Anno Dest."))->SetVisible(false);
  Command8->setEnabled(false);
  connect(Command8, &QPushButton::clicked, this, [this] { SceltaCodice(); });
}

frmComm::~frmComm() = default;

commesse::Tabelle frmComm::Tabelle() const { return commesse::TabelleDi(Preventivi(), TBCom.right(2)); }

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
    return 0;
  });
}

// ---- Main tool bar ------------------------------------------------------------------------

int frmComm::Ferma(const QString& tool) const {
  // "Cancella" and "Duplica" hold the tabs and the list until they end.
  return tool == QLatin1String("Cancella") || tool == QLatin1String("Duplica") ? 2 : 0;
}

bool frmComm::StatoStrumento(int id, int tab, bool on) const {
  // "Nuova", "Cancella", "Duplica" and the list's filters work on the list only.
  switch (id) {
    case 0:
    case 1:
    case 2:
    case 10:
    case 12:
    case 14:
    case 15: return tab == 0;
    default: return on;
  }
}

void frmComm::StrumentiAltriPerScheda(int tab) {
  const bool scheda = tab == 1;
  ActiveBarPP->Bands(QStringLiteral("Principale"))->SetVisible(scheda);
  // The product sheet and the sundry data work on the card's document only.
  for (const char* t : {"Scheda Prodotto", "Varie"}) ActiveBar23->Bands(QStringLiteral("Principale"))->Tools(QLatin1String(t))->SetEnabled(scheda);
}

void frmComm::CalcolaElenco() {
  if (!SchedaAperta()) TotFatt();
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
  elencoAttuale_ = q;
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
  if (SSTab1->Tab() != 0 || lock_ || occupata_) return;
  ErrSection s(QStringLiteral("Sect. VerSql()"));
  s.run([&] {
    const CondizioneSql where = commesse::Inizia(column, box->text());
    reopenList(commesse::Elenco(StrAdo0, TBCom, where, CnfAccesso, where.vuota()));
    return 0;
  });
}

void frmComm::VerSql1() {
  if (SSTab1->Tab() != 0 || lock_ || occupata_) return;
  ErrSection s(QStringLiteral("Sect. VerSql1()"));
  s.run([&] {
    const CondizioneSql where = commesse::Inizia(QStringLiteral("NOMIN_CF"), MaskEdBox11->text());
    reopenList(commesse::Elenco(StrAdo0, TBCom, where, CnfAccesso, where.vuota()));
    return 0;
  });
}

void frmComm::Ricerca(MaskEdBox* box, const QString& column) {
  if (SSTab1->Tab() != 0 || !Testa() || box->text().trimmed().isEmpty()) return;
  ErrSection s(QStringLiteral("Sect. ElaboraRicerca()"));
  s.run([&] {
    db::Recordset& rs = *Testa();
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
    const long n = schedaNumero_ ? schedaNumero_ : long(NumeroDocCorrente());
    vista_.clear();
    if (mode != QLatin1String("*") && mode != QLatin1String("%"))
      vista_ = OptArticoli->isChecked() ? QStringLiteral("A") : OptLavorazioni->isChecked() ? QStringLiteral("L") : QString();
    const CondizioneSql q = RigheDi(n);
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
      in.listaVuota = !Testa() || Testa()->RecordCount() == 0;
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
    if (Testa() && !VaiA(*Testa(), QStringLiteral("NUMERO_DOC"), qlonglong(key))) {
      // A list filtered by the searches or the bar does not show the new document:
      // the filters go and the list shows the year again, the new one with it.
      TogliFiltri();
      elencoAttuale_ = SqlFAD0;
    }
    // The card of the new document, opened as a new one.
    if (!SchedaNuova(key)) return -1;
    SSTab2->SetTab(0);
    return 0;
  });
}

int frmComm::DuplicaComm() {
  Band* b = ActiveBar22->Bands(QStringLiteral("Principale"));
  Tool* dest = b->Tools(QStringLiteral("Anno Dest."));
  Tool* anno = b->Tools(QStringLiteral("Anno"));
  const long n = long(NumeroDocCorrente());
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
    if (!CnfAccesso && Testa() && Testa()->RecordCount() > 0) Testa()->MoveLast();
    return 0;
  });
  MsgBox(DizionMsg(43), vbInformation, kMorvo);
  return 0;
}

int frmComm::CancellaComm() {
  const long n = long(NumeroDocCorrente());
  if (n == 0 || NoCanCom) {
    MsgBox(DizionMsg(661), vbInformation, kMorvo);
    return -1;
  }
  if (Testa()->Value(QStringLiteral("RUNDOC")).toInt() != 0 &&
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
    const int pos = Testa()->AbsolutePosition();
    DatMovCtl->Refresh();
    db::Recordset* rs = Testa();
    bookmark_ = QVariant();
    if (rs && rs->RecordCount() > 0) rs->SetAbsolutePosition(std::min(std::max(pos, 1), rs->RecordCount()));
    return 0;
  });
}

int frmComm::SekkComm() {
  if (SchedaAperta()) {
    // On the card: the rows search of the document windows.
    RicercaRighe();
    StrumentiRighe();
    if (GridMovv->isEnabled()) GridMovv->setFocus();
    return 0;
  }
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
    if (Testa() && Testa()->RecordCount() > 0) bookmark_ = Testa()->Bookmark();
    return 0;
  });
}

void frmComm::Esci() { Uscita(); }

// ---- Events ---------------------------------------------------------------------------------

void frmComm::listaMossa(int reason) {
  (void)reason;
  if (SSTab1->Tab() != 0) return;
  Band* b = ActiveBar22->Bands(QStringLiteral("Principale"));
  // A pending duplication is dropped when the list moves to another record, by the
  // mouse or the keys alike.
  if (pendingDup_ && !occupata_ && long(NumeroDocCorrente()) != dupNumero_) {
    b->Tools(QStringLiteral("Anno"))->SetEnabled(true);
    b->Tools(QStringLiteral("Anno Dest."))->SetVisible(false);
    pendingDup_ = false;
  }
}

void frmComm::RigaCambiata(db::Recordset* rs) {
  if (GridMovv->Tag == QLatin1String("X")) return;
  Band* b = ActiveBarPP->Bands(QStringLiteral("Principale"));
  const bool current = SuRiga(rs);
  b->Tools(QStringLiteral("Evasa"))->SetChecked(current && rs->Value(QStringLiteral("RUN")).toInt() != 0);
  b->Tools(QStringLiteral("Esclusa"))->SetChecked(current && rs->Value(QStringLiteral("ESCL")).toInt() != 0);
  b->Tools(QStringLiteral("Evasa"))->SetEnabled(current && Modificabile());
  b->Tools(QStringLiteral("Esclusa"))->SetEnabled(current && Modificabile());
  b->Tools(QStringLiteral("Dettaglio Riga"))->SetEnabled(DettaglioDisponibile());
}

bool frmComm::TastoDellaFinestra(QKeyEvent* e) {
  const int k = e->key();
  const bool card = SchedaAperta();
  const auto premi = [&](const char* bar, const char* name) {
    if (Tool* t = tool(bar, name); t && t->Enabled()) t->Click();
  };
  switch (k) {
    case Qt::Key_F2:
      // On the card Shift+F2 is the working rows (F2 the base's line entry).
      if (!card || !(e->modifiers() & Qt::ShiftModifier)) return false;
      premi("ActiveBarPP", "Lavorazioni");
      return true;
    case Qt::Key_F3:
      if (card && SSTab2->Tab() == 1) {
        if (Command2->isEnabled()) Command2_Click();
      } else {
        SSTab1->SetTab(1);
        SSTab2->SetTab(1);
      }
      return true;
    case Qt::Key_F4:
      if (card) return false;
      premi("ActiveBarPrc", "Nuova");
      return true;
    case Qt::Key_F9:
      if (card) VariantiRiga();
      return true;
    case Qt::Key_Escape:
      // The card goes back to the list only when the tabs may move.
      return card && !SSTab1->isEnabled();
    default: return false;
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
  // The grid left on the new line: the cursor goes back to the last row's description
  // (the base saved the row being typed).
  if (o == GridMovv && e->type() == QEvent::FocusOut && SchedaAperta() && !digitando_ &&
      !GridMovv->isAncestorOf(QApplication::focusWidget())) {
    const auto& rs = DatMovvCtl->Recordset();
    const QModelIndex cur = GridMovv->currentIndex();
    if (rs && rs->IsOpen() && rs->RecordCount() > 0 && cur.isValid() && GridMovv->IsNewLine(cur.row()))
      GridMovv->setCurrentIndex(GridMovv->model()->index(rs->RecordCount() - 1, commesse::cDescrizione));
  }
  // A double click on the header's sub-tabs takes the card for editing, as one on the
  // tab strip does.
  if (o == SSTab2->tabBar() && e->type() == QEvent::MouseButtonDblClick) {
    emit SSTab1->tabBar()->tabBarDoubleClicked(1);
    return true;
  }
  if (o == MaskEdBox92 && e->type() == QEvent::FocusOut) {
    QMetaObject::invokeMethod(this, [this] { MaskEdBox92_Validate(); }, Qt::QueuedConnection);
  }
  if (o == MaskEdBox92 && e->type() == QEvent::FocusIn) vecchiaData_ = MaskEdBox92->ClipText();
  return FinestraDocumento::eventFilter(o, e);
}

bool frmComm::ChiudiScheda() {
  marcaCambiateAltrove();
  return FinestraDocumento::ChiudiScheda();
}

void frmComm::closeEvent(QCloseEvent* e) {
  if (SchedaAperta()) marcaCambiateAltrove();
  FinestraDocumento::closeEvent(e);
}

void frmComm::marcaCambiateAltrove() {
  if (schedaNumero_ == 0 || RicalcoloSegnato()) return;
  // Rows changed since the totals elsewhere (time recorded meanwhile): they are
  // recomputed before the card goes.
  ErrSection m(QStringLiteral("Sect. SSTab1_Click()"));
  m.run([&] {
    if (commesse::TotaliDaRicalcolare(*ConnessioneScheda(), Tabelle(), schedaNumero_)) SegnaRicalcolo(true);
    return 0;
  });
}
