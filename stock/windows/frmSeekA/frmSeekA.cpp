// The behaviour of the line-entry dialog: the events of its controls, loading,
// activation, keys and closing. The controls are laid out in frmSeekAForm.cpp; the
// list and its searches, the quantity check, the entry fields, the tool bar with the
// confirmation and the import are in the files beside this one; the statements and
// the rules that need no window are in stock/engine/MdSeekA.h.
#include "stock/windows/frmSeekA/frmSeekA.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MsgBox.h"
#include "stock/windows/InterfacceStock.h"

using namespace morvo;

namespace {

// Twips in a pixel at 96 dots per inch (1440 / 96). Grid widths are given in twips and Qt's widget
// widths in pixels, so a width of 2300 becomes 153 after the integer division.
constexpr int kTwips = 15;

// What the price proposals read and write of the dialog.
class PrezziSeekA : public DialogoPrezzi {
 public:
  // The adapter only borrows the dialog, which owns it through prezzi_, so the pointer lasts as
  // long as the adapter needs it.
  explicit PrezziSeekA(frmSeekA* f) : f_(f) {}
  QWidget* Form() override { return f_; }
  IngressoPrezzo Ingresso() override { return f_->Ingresso(); }
  CampiRiga Campi() override { return f_->Campi(); }
  void ScriviCampi(const CampiRiga& campi) override { f_->ScriviCampi(campi); }
  std::shared_ptr<db::Recordset> DatSeekA() override { return f_->DatSeekA->Recordset(); }

 private:
  frmSeekA* f_;
};

// What the variant quantities grid reads and writes of the dialog.
class VariantiSeekA : public VariantiDialogo {
 public:
  explicit VariantiSeekA(frmSeekA* f) : f_(f) {}
  QWidget* Form() override { return f_; }
  ::GridVar* Griglia() override { return f_->GridVar; }
  QWidget* GridSeekA() override { return f_->GridSeekA; }
  DataControl* DatSeekA() override { return f_->DatSeekA; }
  QWidget* Frame() override { return f_->Frame1; }
  QAbstractButton* Command2() override { return f_->Command2; }
  QAbstractButton* Check4() override { return f_->Check4; }
  QWidget* Cmd1() override { return f_->Cmd1; }
  QLineEdit* MaskEdBox1() override { return f_->MaskEdBox1; }
  QLineEdit* MaskEdBox2() override { return f_->MaskEdBox2; }
  QString vrf() override { return f_->vrf->Text().trimmed(); }
  QString vrf8() override { return f_->vrf8->Text().trimmed(); }
  QVariant TipoCaus() override { return causa(QStringLiteral("TIPO_CAUS")); }
  QVariant ClfrCaus() override { return causa(QStringLiteral("CLFR_CAUS")); }
  CelleVarianti& Celle() override { return f_->CelleVar; }
  // Runs the same check as leaving the quantity box, but directly, without waiting for a focus
  // change.
  void ControlloQuantita() override { f_->MaskEdBox1_LostFocus(); }

 private:
  // The cause of the caller's header; the codes without a document head take a load.
  QVariant causa(const QString& field) {
    // These codes answer without touching the header: TIPO_CAUS is "C" and CLFR_CAUS Null. For the
    // others a missing header, a cursor off its rows or an absent field gives Null, which the
    // reader has to accept.
    if (CodiceSeekATra(vrf(), {"999", "400", "401", "402", "403", "2003", "2020", "3004"}))
      return field == QLatin1String("TIPO_CAUS") ? QVariant(QStringLiteral("C")) : QVariant();
    db::Recordset* h = f_->TestataChiamante();
    if (!h || h->Eof() || h->Bof() || !h->HasField(field)) return QVariant();
    return h->Value(field);
  }
  frmSeekA* f_;
};

}  // namespace

// Unload and closeEvent set unloaded_ when they free the slot, so it is released once on whichever
// path the dialog ends.
frmSeekA::~frmSeekA() {
  // A dialog deleted without closing leaves the "Cento" slot free all the same.
  if (!unloaded_) ScaricaForm(QStringLiteral("frmSeekA"));
}

// Needs the controls already built, since it connects their signals and puts the event filter on
// the children that exist at this moment.
void frmSeekA::connectEvents() {
  // What the dialog lends to its price proposals and to the variant grid.
  prezzi_ = std::make_unique<PrezziSeekA>(this);
  varianti_ = std::make_unique<VariantiSeekA>(this);
  connect(ActiveBar21, &ActiveBar::ToolClick, this, &frmSeekA::ActiveBar21_ToolClick);
  // textEdited fires only for the user's typing, so text written into a search box by the program
  // starts no search. The quantity box below uses textChanged and reacts to both.
  for (MaskEdBox* m : {MaskEdBox6, MaskEdBox7, MaskEdBox10, MaskEdBox19, MaskEdBox11}) {
    connect(m, &QLineEdit::textEdited, this, [this, m] { cercaAllaModifica(m); });
  }
  connect(MaskEdBox1, &QLineEdit::textChanged, this, [this] { MaskEdBox1_Change(); });
  // currentIndexChanged also fires when the program fills or resets the list; sospendiCambi_ is
  // raised around such changes to keep them from counting as a user's choice.
  connect(Combo2, &QComboBox::currentIndexChanged, this, [this] {
    if (!sospendiCambi_) Combo2_Click();
  });
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this] {
    if (!sospendiCambi_) Combo1_Click();
  });
  connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
  connect(Cmd1, &QPushButton::clicked, this, [this] { Cmd1_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  connect(DatSeekA, &DataControl::MoveComplete, this, &frmSeekA::DatSeekA_MoveComplete);
  connect(GridSeekA, &QTableView::doubleClicked, this, [this] {
    if (MaskEdBox1->isEnabled() && MaskEdBox1->isVisible()) MaskEdBox1->setFocus();
  });
  connect(GridSeekA, &DataGrid::AfterColUpdate, this, [this](int col) { dopoIlNome(col); });
  // The selection model belongs to the grid's present model. Setting another model on the grid
  // would replace it and leave this connection on the old one.
  connect(GridSeekA->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { righeColonne(); });
  for (DataControl* dc : {DatSeekA, DatSeekA1, DatSeekA0, DatSeekAL, DatSeekVV, DatSeekVV1, DatSeekCodA, DatListP, DatCodQta,
                          DatSeekD, DatSeekDD})
    connect(dc, &DataControl::Error, this, &frmSeekA::datErrore);
  // A table view gets its mouse events through the viewport, which is the object eventFilter
  // compares with for the clicks.
  GridSeekA->viewport()->installEventFilter(this);
  filtraTasti(this);
}

// Every control lets the dialog see the keys first, and tells it when the focus
// comes and goes.
void frmSeekA::filtraTasti(QWidget* w) {
  // The search goes through all levels, but only over widgets that exist now: a control created
  // later needs a filter of its own.
  for (QWidget* c : w->findChildren<QWidget*>()) c->installEventFilter(this);
}

void frmSeekA::datErrore(int number, const QString& text) {
  // A requery of the dialog's own reports its failure itself, once.
  if (number == 383 || lavoro_) return;
  // The list's own data errors are not shown.
  if (number == 7007 || number == 6152 || number == 6153) return;
  VisErrDati(number, text);
}

// ---- Loading ------------------------------------------------------------------------------

int frmSeekA::Form_Load() {
  // The flag is set before the work, so the loading runs once. Both openers can call this freely:
  // a second call returns 0 and does not undo what was hidden or enabled in the meantime.
  if (caricata_) return 0;
  caricata_ = true;
  ErrSection s(QStringLiteral("Sect. Form_Load()"));
  return s.run([&] {
    DizionForm(0, QStringLiteral("frmSeekA"), this, QString());
    setWindowTitle(DizionMsg(636));
    if (Zero()) {
      QStringList l{QStringLiteral("Ordina Codice,Articles"), QStringLiteral("Ordina Descrizione,Articles"),
                    QStringLiteral("Giù,Download"), QStringLiteral("Su,Load"), QStringLiteral("Ordinato Fornitori,Supplier"),
                    QStringLiteral("Ultimi P. Vend.,File"), QStringLiteral("Immagine,Image"), QStringLiteral("Allegati,AddOn"),
                    QStringLiteral("Import,Download"), QStringLiteral("Uscita,Exit")};
      int set = 0;
      ActBarIco(*ActiveBar21, QString(), l, set);
      l = QStringList{QStringLiteral("Conto Lav.,Work")};
      set = 0;
      ActBarIco(*ActiveBar21, QString(), l, set);
    }
    if (NoPrezAcq) {
      Strumento(QStringLiteral("Ordinato Fornitori"))->SetEnabled(false);
      GridSeekA->Column(5).Visible = false;
      GridSeekA->ReBind();
    }
    // Without the right to see sale prices the whole price row disappears: list price, markup and
    // discounts, net amounts and their labels. The controls still exist, so code that reads them
    // keeps working.
    if (NoPrezVen) {
      Strumento(QStringLiteral("Ultimi P. Vend."))->SetEnabled(false);
      for (QWidget* w : std::initializer_list<QWidget*>{HScroll1, Label2, MaskEdBox2, Combo2, Label3, MaskEdBox3, MaskEdBox9,
                                                         MaskEdBox12, Label5, MaskEdBox5, Text2, Label13, MaskEdBox14, Text3})
        w->hide();
    }
    if (CnfNoFatMlt == 1 || CnfNoFatMlt == 4 || CnfNoFatMlt == 6) {
      Label15->show();
      MaskEdBox15->show();
    }
    // Of the three values that show the multiplier box, only 4 also removes the scroll bar and the
    // tool tips; 1 and 6 leave them.
    if (CnfNoFatMlt == 4) {
      HScroll1->hide();
      MaskEdBox15->setToolTip(QString());
      Text2->setToolTip(QString());
      Text3->setToolTip(QString());
    }
    Tool* lingua = Strumento(QStringLiteral("Lingua"));
    DizionCmbBx(91, 2, lingua, false);
    // The second language is preset only when CodIso is "US" and the list has at least two
    // entries; otherwise the first is. An empty list gets no selection.
    if (lingua->ListCount() > 0) lingua->SetListIndex(CodIso == QLatin1String("US") && lingua->ListCount() > 1 ? 1 : 0);
    // Values 3 to 6 give the variant label and box another meaning, but the extra box Text4
    // appears only for 3 and 4.
    if (CnfVarSet >= 3 && CnfVarSet <= 6) {
      Label9->setText(DizionMsg(CnfVarSet == 6 ? 1406 : 980));
      Text1->setToolTip(DizionMsg(981));
      if (CnfVarSet == 3 || CnfVarSet == 4) Text4->show();
    }
    if (CnfPesiArt) {
      Label1->setText(DizionMsg(1119));
      Label14->show();
      MaskEdBox17->show();
    }
    // Back to one row by ten columns of zeros. The array is replaced behind the grid's back, so
    // the grid has to be told to read it again.
    CelleVar = CelleVarianti();
    GridVar->Refresh();
    // A blank font name keeps the present font, size included: the configured size counts only
    // together with a name, and only when above 0.
    if (!CnfHFontName.trimmed().isEmpty()) {
      QFont f = GridSeekA->horizontalHeader()->font();
      f.setFamily(CnfHFontName);
      if (CnfHFontSize > 0) f.setPointSize(CnfHFontSize);
      GridSeekA->horizontalHeader()->setFont(f);
    }
    if (!CnfFontName.trimmed().isEmpty()) {
      QFont f = GridSeekA->font();
      f.setFamily(CnfFontName);
      if (CnfFontSize > 0) f.setPointSize(CnfFontSize);
      GridSeekA->setFont(f);
    }
    AggiornaStrumenti();
    return 0;
  });
}

// ---- Activation --------------------------------------------------------------------------

void frmSeekA::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Only the first showing activates. A dialog that was hidden and is shown again keeps its focus,
  // formats and column widths.
  if (activated_) return;
  activated_ = true;
  // The cursor is in the search box before the first key is typed.
  Form_Activate();
}

void frmSeekA::Form_Activate() {
  ErrSection s(QStringLiteral("Sect. Form_Activate()"));
  s.run([&] {
    // These codes get the cursor in the search box before the next test, which ends the activation
    // when OK is already enabled. That early return also passes over the decimals and the column
    // widths below.
    if (CodiceSeekATra(vrf->Text(), {"601", "606", "2000"})) PosizRicerca();
    if (Cmd1->isEnabled()) return 0;
    if ((CnfNoFatMlt == 3 || CnfNoFatMlt == 5) && !HScroll1->isEnabled()) return 0;
    PosizRicerca();
    QString none;
    for (QObject* b : std::initializer_list<QObject*>{MaskEdBox1, MaskEdBox2, MaskEdBox5, MaskEdBox4, MaskEdBox14})
      GestNumDecD(b, none);
    GestNumDecD(GridSeekA, none);
    // Comes after GestNumDecD so that the two-decimal format is the one that remains. It applies
    // to code 60 only when NumDec is smaller than CnfNumDecD.
    if (vrf->Text().trimmed() == QLatin1String("60") && NumDec < CnfNumDecD) {
      MaskEdBox5->setProperty("Format", QStringLiteral("#,##0.00"));
      MaskEdBox14->setProperty("Format", QStringLiteral("#,##0.00"));
    }
    if (CnfDimCod > 0) {
      GridSeekA->Column(0).Width = CnfDimCod;
      MaskEdBox10->setMinimumWidth(CnfDimCod / kTwips);
      MaskEdBox6->setMinimumWidth(CnfDimCod / kTwips);
    }
    if (CnfDimDes > 0) GridSeekA->Column(1).Width = CnfDimDes;
    // The new widths reach the grid with one rebind, after both columns are set.
    if (CnfDimCod > 0 || CnfDimDes > 0) GridSeekA->ReBind();
    return 0;
  });
}

void frmSeekA::PosizRicerca() {
  MaskEdBox* b = nullptr;
  if (CnfFindA == 1 || CnfFindA == 61)
    b = MaskEdBox6;
  else if (CnfFindA == 2 || CnfFindA == 62)
    b = MaskEdBox7;
  else if (CnfFindA == 3)
    b = MaskEdBox10;
  else if (CnfFindA >= 4 && CnfFindA <= 6) {
    b = MaskEdBox11;
    if (CnfFindA >= 5) MaskEdBox11->setToolTip(DizionMsg(832));
  }
  // isHidden looks at the box's own state, not at its parents. With CnfFindA 4 and code 7, for
  // example, PreparaSeekA has hidden MaskEdBox11, so the focus stays where it is.
  if (!b || b->isHidden() || !b->isEnabled()) return;
  b->setFocus();
  b->selectAll();
}

// ---- Keys -----------------------------------------------------------------------------------

void frmSeekA::keyPressEvent(QKeyEvent* e) {
  // The dialog's own keys come first: left to QDialog, Esc would reject the dialog and Enter would
  // press its default button.
  if (Form_KeyDown(e->key())) return;
  // Enter is no confirmation of the dialog (only OK and F2 are).
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(e);
}

// True means the key is used up, not that something happened: F3 does nothing here and still goes
// no further. Keys other than Esc and F1 to F12 are left to the caller.
bool frmSeekA::Form_KeyDown(int key) {
  const bool function = key >= Qt::Key_F1 && key <= Qt::Key_F12;
  if (!function && key != Qt::Key_Escape) return false;
  ErrSection s(QStringLiteral("Sect. Form_KeyDown()"));
  s.run([&] {
    if (key == Qt::Key_Escape) {
      Unload();
    } else if (key == Qt::Key_F5) {
      // Only the value is set; the work is done by HScroll1_Change through valueChanged, which Qt
      // emits only when the value differs from the current one.
      if (HScroll1->isEnabled()) HScroll1->setValue(-1);
    } else if (key == Qt::Key_F6) {
      if (HScroll1->isEnabled()) HScroll1->setValue(1);
    } else if (key == Qt::Key_F2 && (MaskEdBox1->isEnabled() || vrf->Text().trimmed() == QLatin1String("601"))) {
      if (Cmd1->isEnabled()) {
        // F2 moves no focus, so a price just typed would not have been taken over yet; the leaving
        // of the price box is run by hand. That handler may close the dialog or disable OK, hence
        // the second test before confirming.
        MaskEdBox2_LostFocus();
        if (!unloaded_ && Cmd1->isEnabled()) Cmd1_Click();
      } else {
        MaskEdBox1_GotFocus();
        if (Articolo()) {
          // The user's Tab: the quantity is left and checked.
          if (!MaskEdBox1->hasFocus() && MaskEdBox1->isVisible()) MaskEdBox1->setFocus();
          // Leaving the quantity box sends FocusOut, and eventFilter then queues
          // MaskEdBox1_LostFocus. Without an article on the list the key stops at the quantity
          // box's entry handler.
          focusNextChild();
        }
      }
    }
    return 0;
  });
  return true;
}

bool frmSeekA::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool function = k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12;
    if (function || k->key() == Qt::Key_Escape) {
      // An open cell editor gives Esc to the grid: the edit is cancelled, nothing more.
      if (k->key() == Qt::Key_Escape && GridSeekA->DataChanged() && GridSeekA->isAncestorOf(qobject_cast<QWidget*>(o)))
        return false;
      // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead of looking
      // for a shortcut. The action then runs once, on that second event.
      if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
      }
      Form_KeyDown(k->key());
      return true;
    }
  }
  if (o == GridSeekA->viewport() && e->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(e);
    // Shift is tested before the plain right button; otherwise Shift with the right button would
    // end in GridSeekA_MouseUp. Returning true keeps the release from the grid.
    if (m->modifiers() & Qt::ShiftModifier) {
      // Shift and the left button requery the list, the right one opens the user query.
      int shift = 1, button = m->button() == Qt::RightButton ? 2 : 1;
      AdoGCMouse(DatSeekA, shift, button);
      return true;
    }
    if (m->button() == Qt::RightButton) {
      GridSeekA_MouseUp();
      return true;
    }
  }
  if (o == GridSeekA && e->type() == QEvent::FocusIn) FermaLampeggio();
  if (e->type() == QEvent::FocusIn) {
    if (auto* m = qobject_cast<MaskEdBox*>(o)) {
      if (m == MaskEdBox6 || m == MaskEdBox7 || m == MaskEdBox10 || m == MaskEdBox19 || m == MaskEdBox11)
        entraRicerca(m);
      else if (m == MaskEdBox1)
        MaskEdBox1_GotFocus();
      else if (m == MaskEdBox2 || m == MaskEdBox3 || m == MaskEdBox9 || m == MaskEdBox12 || m == MaskEdBox15 ||
               m == MaskEdBox18 || m == MaskEdBoxDT) {
        // The selection waits for the event loop because the mouse press that brought the focus
        // would otherwise clear it while placing the cursor. By then the box may be gone or the
        // focus elsewhere, so both are checked.
        QPointer<MaskEdBox> b(m);
        QMetaObject::invokeMethod(
            this, [b] {
              if (b && b->hasFocus()) b->selectAll();
            },
            Qt::QueuedConnection);
      } else if (m == MaskEdBoxOrd) {
        QPointer<MaskEdBox> b(m);
        QMetaObject::invokeMethod(
            this, [b] {
              if (b && b->hasFocus()) b->setSelection(0, 6);
            },
            Qt::QueuedConnection);
      }
    }
  }
  if (e->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(e)->reason();
    // A box or a window coming up over the dialog is no leaving of the field.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      QPointer<frmSeekA> self(this);
      QObject* src = o;
      // The leaving handlers run after the focus change is complete, so they can move the focus or
      // open a message box themselves. If the dialog is unloaded before the queued call arrives,
      // the call is dropped: the object may still exist until deleteLater takes effect.
      const auto later = [self, this](std::function<void()> fn) {
        QMetaObject::invokeMethod(
            this, [self, fn] {
              if (self && !self->unloaded_) fn();
            },
            Qt::QueuedConnection);
      };
      // MaskEdBox16 searches only when it is left; the other five also search while the user
      // types, through cercaAllaModifica.
      if (src == MaskEdBox6 || src == MaskEdBox7 || src == MaskEdBox10 || src == MaskEdBox19 || src == MaskEdBox11 ||
          src == MaskEdBox16) {
        auto* m = static_cast<MaskEdBox*>(src);
        later([this, m] { cercaAllUscita(m); });
      } else if (src == MaskEdBox1) {
        later([this] { MaskEdBox1_LostFocus(); });
      } else if (src == MaskEdBox2) {
        later([this] { MaskEdBox2_LostFocus(); });
      } else if (src == MaskEdBox3) {
        later([this] { MaskEdBox3_LostFocus(); });
      } else if (src == MaskEdBox9) {
        later([this] { MaskEdBox9_LostFocus(); });
      } else if (src == MaskEdBox12) {
        later([this] { MaskEdBox12_LostFocus(); });
      } else if (src == MaskEdBox4) {
        later([this] { MaskEdBox4_LostFocus(); });
      } else if (src == MaskEdBox15) {
        later([this] { MaskEdBox15_LostFocus(); });
      } else if (src == MaskEdBox17) {
        later([this] { MaskEdBox17_LostFocus(); });
      } else if (src == Text5) {
        later([this] { Text5_LostFocus(); });
      } else if (src == MaskEdBox18) {
        later([this] { MaskEdBox18_LostFocus(); });
      } else if (src == MaskEdBoxOrd) {
        later([this] { MaskEdBoxOrd_LostFocus(); });
      } else if (src == MaskEdBoxDT) {
        later([this] { MaskEdBoxDT_LostFocus(); });
      }
    }
  }
  // Focus events are observed, never consumed, so the controls still handle them in their own way.
  return QDialog::eventFilter(o, e);
}

// ---- Closing ---------------------------------------------------------------------------------

void frmSeekA::Unload() {
  if (unloaded_) return;
  FermaLampeggio();
  // Set before close(), because closeEvent would otherwise free the registry slot a second time.
  // The deletion is deferred since Unload is often called from one of the dialog's own handlers,
  // for example on Esc.
  unloaded_ = true;
  stato_ = Chiusa;
  ScaricaForm(QStringLiteral("frmSeekA"));
  close();
  deleteLater();
}

// Ends the modal show but leaves unloaded_ false: the dialog stays registered and its boxes can
// still be read, until Unload or the destructor frees the slot.
void frmSeekA::Nascondi() {
  stato_ = Nascosta;
  accept();
}

void frmSeekA::closeEvent(QCloseEvent* e) {
  // Form_Unload: the dialog leaves the registry; errors are ignored.
  if (!unloaded_) {
    unloaded_ = true;
    stato_ = Chiusa;
    ScaricaForm(QStringLiteral("frmSeekA"));
  }
  QDialog::closeEvent(e);
}

Tool* frmSeekA::Strumento(const QString& name) const {
  return ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(name);
}

// The current article, or null when the list is closed, empty or off its rows; callers test for
// null first, as F2 does. The pointer is borrowed from DatSeekA and should not be kept across a
// new query.
db::Recordset* frmSeekA::Articolo() const {
  const auto& rs = DatSeekA->Recordset();
  // The rows that have come are enough: a long list's rest is not waited for.
  if (!rs || !rs->IsOpen() || rs->FetchedCount() == 0 || rs->Eof() || rs->Bof()) return nullptr;
  return rs.get();
}
