// The behaviour of the stock situation window: its tools, the modes of its callers,
// the column tests of its grids, the pick and production confirmations and the
// recomputation of the warehouse row when it closes changed. The controls are laid
// out in frmSeekStForm.cpp; the operations on the tables are in MdSeekSt.h and
// MdSituaz.h, each in one transaction.
#include "stock/windows/frmSeekSt/frmSeekSt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include "core/engine/ContestoDitta.h"
#include "articles/engine/MdArticoli.h"
#include "core/engine/Catalogo.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/CollForm.h"
#include "core/engine/GlbArrays.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "printing/windows/MdStampRpt.h"
#include "stock/engine/MdSeekSt.h"
#include "stock/engine/MdSituaz.h"
#include "stock/windows/frmSeekA/frmSeekA.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

// True only when the control has an open recordset with fetched rows and stands on one of them.
// Values of the current row are read after this test, and a null control simply gives false.
bool posizionato(const DataControl* dc) {
  const auto& rs = dc ? dc->Recordset() : nullptr;
  return rs && rs->IsOpen() && rs->FetchedCount() > 0 && !rs->Eof() && !rs->Bof();
}

// A null field counts as 0, so quantities can be subtracted without testing each one.
double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

// A date typed into a cell, "dd-mm-yy" as the date boxes check it; false after the
// message when it is none.
bool leggiData(const QVariant& typed, QString& t) {
  t = typed.toString().trimmed();
  // Eight characters are required before the date itself is checked, so "1-2-24" is refused here
  // with the message and never reaches VrfData.
  if (t.size() != 8) {
    MsgBox(DizionMsg(223), vbInformation, kMorvo);
    return false;
  }
  TextBox check;
  check.SetText(t);
  return VrfData(check, false, 1, -1);
}

// A number typed into a cell, as every box reads it; false when it is none.
bool leggiNumero(const QVariant& typed, double& v) {
  // A value that is not text is converted directly, and a null one is accepted as 0, just like an
  // empty cell below.
  if (typed.typeId() != QMetaType::QString) {
    bool ok = false;
    v = typed.toDouble(&ok);
    return ok || typed.isNull();
  }
  const QString t = typed.toString().trimmed();
  if (t.isEmpty()) {
    v = 0;
    return true;
  }
  return ReadNumber(t, v);
}

}  // namespace

frmSeekSt::frmSeekSt(QWidget* parent) : QDialog(parent) {
  // Closing must leave the object alive, because the opener still uses it after the modal loop and
  // deletes it itself.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // build() comes first: wire() and the lines after it use the controls it creates.
  build();
  wire();
  QString none;
  DizionForm(0, QStringLiteral("frmSeekSt"), this, none);
  InsTextTTT(MaskEdBox1->toolTip(), MaskEdBox2);
  if (Zero()) {
    for (ActiveBar* bar : {ActiveBar21, ActiveBar22}) {
      QStringList l;
      // Each entry has the form "name,image", taken from the same table that eseguiStrumento()
      // searches, and only the tools of this bar are collected.
      for (const StrumentoSeekSt& s : Strumenti())
        if (QLatin1String(s.barra) == bar->objectName()) l << QString::fromUtf8(s.nome) + QLatin1Char(',') + QLatin1String(s.immagine);
      int set = 0;
      while (!l.isEmpty()) {
        QStringList one{l.takeFirst()};
        ActBarIco(*bar, QString(), one, set);
      }
    }
  }
}

// Covers a window destroyed without having been closed; after a close, unload() returns at once.
frmSeekSt::~frmSeekSt() { unload(); }

void frmSeekSt::wire() {
  for (ActiveBar* bar : {ActiveBar21, ActiveBar22})
    connect(bar, &ActiveBar::ToolClick, this, [this, bar](Tool* t) { eseguiStrumento(bar, t); });
  // The layer list leads the window: each move in it refreshes the supplier caption and, when the
  // detail is open, the detail grids.
  connect(DatSituaz_, &DataControl::MoveComplete, this, &frmSeekSt::stratoMosso);
  connect(DatDC, &DataControl::MoveComplete, this, &frmSeekSt::distintaMossa);
  connect(DatImpP, &DataControl::MoveComplete, this, [this](int reason) { AdoNumRec(DatImpP, reason); });
  for (DataControl* dc : {DatSituaz_, DatDC, DatImpP, DatArt_, DatF_})
    connect(dc, &DataControl::Error, this, &frmSeekSt::errore);
  // The column tests take the typed value by reference: they can rewrite it (capitals, whole
  // numbers, defaults) as well as refuse it by returning false.
  GridSeekST->BeforeColUpdate = [this](int col, QVariant& v) { return provaColonnaStrati(col, v); };
  // DatDC has two uses: the bill of materials in production, the detail rows of a layer otherwise.
  // The test is therefore chosen at the moment of the edit, since the tag is set after the
  // constructor.
  GridDC->BeforeColUpdate = [this](int col, QVariant& v) {
    return ModoProduzione() ? provaColonnaDistinta(col, v) : provaColonnaDettagli(col, v);
  };
  GridDistt->BeforeColUpdate = [this](int col, QVariant& v) { return provaColonnaDistinta(col, v); };
  GridImpP->BeforeColUpdate = [this](int col, QVariant& v) { return provaColonnaImpegni(col, v); };
  // A variant typed into the bill of materials is written in capitals, and saved.
  connect(GridDistt, &DataGrid::AfterColUpdate, this, [this](int) {
    ErrSection s(QStringLiteral("Sect. GridDistt_AfterColUpdate()"));
    s.run([&] {
      // Update() is called only with an edit pending, so leaving the cell unchanged writes
      // nothing.
      if (const auto& rs = DatDC->Recordset(); rs && rs->EditMode() != db::adEditNone) rs->Update();
      return 0;
    });
  });
  for (MaskEdBox* m : {MaskEdBox1, MaskEdBox2}) {
    m->installEventFilter(this);
    // textEdited follows the user's typing and not setText() or clear(), so code that clears a box
    // has to call cerca() itself.
    connect(m, &QLineEdit::textEdited, this, [this, m] { cerca(m); });
  }
  for (DataGrid* g : {GridSeekST, GridDC, GridImpP, GridDistt}) {
    g->installEventFilter(this);
    // Mouse presses arrive at a grid's viewport and focus changes at the grid itself, so
    // eventFilter() needs to be on both.
    g->viewport()->installEventFilter(this);
  }
  connect(GridSeekST->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    // The supplier's heading: the layers by supplier and variants.
    if (section == 1 && tag_.startsWith(QLatin1String("Situazione Carico")) && !ModoProduzione()) LeggiStrati(true);
  });
  connect(GridSeekST, &QTableView::doubleClicked, this, [this] {
    Tool* c = Strumento("ActiveBar21", QStringLiteral("Conferma"));
    // Double click is a shortcut for Conferma in pick mode only, and only while that tool is
    // shown.
    if (ModoScelta() && c->Visible()) ElabCarScar();
  });
}

// ---- What the window shows -------------------------------------------------------------

long frmSeekSt::Articolo() const {
  // In document mode the number follows a one-character mark in the tag, and no article recordset
  // is needed.
  if (ModoDocumento()) return tag_.mid(1).toLong();
  // Without a current article row the result is 0, which ElabLoad() and Ricalc() take as nothing
  // to do.
  if (!posizionato(DatArt_)) return 0;
  const auto& rs = DatArt_->Recordset();
  return rs->HasField(QStringLiteral("NUMERO")) ? long(rs->Value(QStringLiteral("NUMERO")).toLongLong()) : 0;
}

QString frmSeekSt::Suffisso() const {
  // Outside pick mode the opener has put the warehouse in the vrf box. In pick mode it is asked of
  // the window registered as "Cento": first as a frmSeekA that lends its price dialog, then as a
  // window that is itself a DialogoPrezzi. With neither, the result is empty.
  if (!ModoScelta()) return vrf->text().trimmed();
  QWidget* cento = CollForm.Find(QStringLiteral("Cento"));
  DialogoPrezzi* dialog = nullptr;
  if (auto* seekA = qobject_cast<frmSeekA*>(cento)) dialog = seekA->Prezzi();
  if (!dialog) dialog = dynamic_cast<DialogoPrezzi*>(cento);
  return dialog ? dialog->Ingresso().magazzino.trimmed() : QString();
}

void frmSeekSt::SegnaModificata() {
  // The plus sign at the end of the title is the "changed" flag itself. It is added once at most,
  // because closeEvent() cuts off exactly one character.
  if (!Modificata()) setWindowTitle(windowTitle() + QLatin1Char('+'));
}

bool frmSeekSt::StratoCorrente() const { return posizionato(DatSituaz_); }

bool frmSeekSt::Dettaglio() const {
  // The tick of the tool is the only record of whether the detail is open; no separate flag has to
  // be kept in step with it.
  Tool* t = Strumento("ActiveBar21", QStringLiteral("Dettaglio Riga"));
  return t && t->Checked();
}

Tool* frmSeekSt::Strumento(const char* bar, const QString& name) const {
  // Any name other than "ActiveBar22" selects the first bar.
  ActiveBar* b = QLatin1String(bar) == QLatin1String("ActiveBar22") ? ActiveBar22 : ActiveBar21;
  return b->FindTool(QStringLiteral("Principale"), name);
}

void frmSeekSt::MostraStrumento(int id, bool on) {
  Tool* t = ActiveBar21->ToolById(id);
  // Visible and enabled change together, so a hidden tool is also one that the F2 key will not
  // run.
  t->SetVisible(on);
  t->SetEnabled(on);
}

DataGrid* frmSeekSt::griglia(Griglia g) const {
  // This switch and the one in dati() must pair the same grid and data control, since saving and
  // deleting use both for one Griglia value.
  switch (g) {
    case Strati: return GridSeekST;
    case Dettagli: return GridDC;
    default: return GridImpP;
  }
}

DataControl* frmSeekSt::dati(Griglia g) const {
  switch (g) {
    case Strati: return DatSituaz_;
    case Dettagli: return DatDC;
    default: return DatImpP;
  }
}

frmSeekSt::Griglia frmSeekSt::grigliaDi(bool detailTools) const { return detailTools ? Dettagli : Strati; }

std::shared_ptr<db::Connection> frmSeekSt::connessione() { return Catalogo::Articoli().connessione(); }

void frmSeekSt::LeggiStrati(bool perFornitore) {
  ErrSection s(QStringLiteral("Sect. LeggiStrati()"));
  s.run([&] {
    // The article's number serves every mode but production, where the component's number replaces
    // it below.
    long numero = Articolo();
    FiltroStrati filtro = FiltroStrati::Tutti;
    long fornitore = 0;
    if (ModoProduzione()) {
      // The layers of the component of the current bill-of-materials row.
      numero = posizionato(DatDC) ? long(DatDC->Recordset()->Value(QStringLiteral("NUMERO1")).toLongLong()) : 0;
    } else if (ModoScelta()) {
      filtro = FiltroStrati::Liberi;
    } else if (tag_ == QLatin1String("Ordinato a Fornitori")) {
      filtro = FiltroStrati::Ordinati;
    } else if (ModoDocumento()) {
      // Callers "6" and "7" narrow the list to committed and ordered layers, and to one supplier
      // when Fornitore was set. Other document callers keep the full list of the article.
      if (Chiamante == QLatin1String("6")) filtro = FiltroStrati::Impegnati;
      if (Chiamante == QLatin1String("7")) filtro = FiltroStrati::Ordinati;
      if (Chiamante == QLatin1String("6") || Chiamante == QLatin1String("7")) fornitore = Fornitore;
    }
    // Both search texts go into each query, so a re-read after an insertion or a move keeps the
    // search that is on screen.
    const ElencoStrati e = QueryStrati(ContestoDaGlobali(), Suffisso(), numero, filtro, fornitore, cercaVar_, cercaVar1_, perFornitore);
    // The list is read again in the same recordset: a pick-mode opener reads the
    // chosen layer from it.
    std::shared_ptr<db::Recordset> rs = DatSituaz_->Recordset();
    // Only the first read creates a recordset; later ones reopen the one already bound.
    if (!rs) rs = std::make_shared<db::Recordset>();
    rs->OpenParams(e.sql, e.params, Catalogo::Articoli().info());
    DatSituaz_->SetRecordset(rs);
    return 0;
  });
}

void frmSeekSt::cerca(MaskEdBox* box) {
  const QString text = box->text().trimmed();
  // A reference to the member that belongs to this box, so the assignments here and after a failed
  // search both change what LeggiStrati() uses.
  QString& kept = box == MaskEdBox1 ? cercaVar_ : cercaVar1_;
  kept = text;
  LeggiStrati();
  const auto& rs = DatSituaz_->Recordset();
  // An empty list is reported only when something was typed: an article may simply have no layers.
  if (!text.isEmpty() && rs && rs->IsOpen() && rs->RecordCount() == 0) {
    // Nothing has the typed text: it is taken back.
    MsgBox(DizionMsg(224), vbInformation, kMorvo);
    if (box->isVisible()) box->setFocus();
    // backspace() counts as an edit and would emit textEdited, calling this method again from
    // within itself.
    QSignalBlocker quiet(box);
    if (!CnfRicTab)
      box->backspace();
    else
      box->clear();
    // The member is taken again from the box, so that the list and the visible text agree before
    // the second read.
    kept = box->text().trimmed();
    LeggiStrati();
  }
}

void frmSeekSt::stratoMosso(int reason) {
  // The record count is updated for every reason, but fetch notices are not moves and go no
  // further.
  AdoNumRec(DatSituaz_, reason);
  if (reason == db::adRsnFetchProgress || reason == db::adRsnFetchComplete) return;
  ErrSection s(QStringLiteral("Sect. DatSituaz_MoveComplete()"));
  s.run([&] {
    // With no current layer the caption is emptied and the detail is read for layer 0, so nothing
    // of the previous layer stays on screen.
    if (!posizionato(DatSituaz_)) {
      CaptionSeekST->clear();
      if (Dettaglio()) ElabDettaglio();
      return 0;
    }
    // The supplier of the layer and its currency in the grid's caption.
    const QVariant cf = DatSituaz_->Recordset()->Value(QStringLiteral("CODICE_CF"));
    QString caption;
    // The supplier can be looked up only after an opener has given DatF_ its connection; otherwise
    // the caption stays empty.
    if (DatF_->HasConnectionString()) {
      // A layer without a supplier is looked up as 0 rather than null.
      const CondizioneSql q = FornitoreStrato(cf.isNull() ? QVariant(0) : cf);
      QString cond = q.sql, none;
      QueryDB2(DatF_, QString(), cond, none, q.params);
      const auto& f = DatF_->Recordset();
      if (f && f->IsOpen() && f->RecordCount() > 0) {
        f->MoveFirst();
        caption = f->Value(QStringLiteral("NOMINATIVO")).toString().trimmed() + QStringLiteral(" - ") +
                  f->Value(QStringLiteral("VALUTA")).toString().trimmed();
      }
    }
    // Set even when no supplier was found, so the name of the previous layer does not remain.
    CaptionSeekST->setText(caption);
    if (Dettaglio()) ElabDettaglio();
    return 0;
  });
}

void frmSeekSt::distintaMossa(int reason) {
  AdoNumRec(DatDC, reason);
  // Outside production DatDC holds the detail rows, and ElabDettaglio() fills it in answer to a
  // layer move. Reading the layers from here would then send the two handlers round in a circle.
  if (!ModoProduzione() || reason == db::adRsnFetchProgress || reason == db::adRsnFetchComplete) return;
  ErrSection s(QStringLiteral("Sect. DatDC_MoveComplete()"));
  s.run([&] {
    LeggiStrati();
    return 0;
  });
}

void frmSeekSt::ElabDettaglio() {
  ErrSection s(QStringLiteral("Sect. ElabDettaglio()"));
  s.run([&] {
    // The detail of a layer is the rows of its warehouse and its SQZ.
    const long sqz = posizionato(DatSituaz_) ? long(DatSituaz_->Recordset()->Value(QStringLiteral("SQZ")).toLongLong()) : 0;
    // Details belong to the current layer, while commitments belong to the article and are the
    // same for all its layers.
    const CondizioneSql dettagli = DettagliStrato(Suffisso(), sqz), impegni = ImpegniArticolo(Articolo());
    QString cond = dettagli.sql, condI = impegni.sql, none;
    if (QueryDB2(DatDC, QString(), cond, none, dettagli.params) != 0) return -1;
    if (QueryDB2(DatImpP, QString(), condI, none, impegni.params) != 0) return -1;
    // Set only after both queries have succeeded, and never reset; Ricalc() passes it on when the
    // window closes.
    impegniLetti_ = true;
    return 0;
  });
}

// ---- Tools --------------------------------------------------------------------------------

void frmSeekSt::eseguiStrumento(ActiveBar* bar, Tool* tool) {
  // Both bar and name must match, so the two bars can have tools of the same name. The first match
  // ends the search, and an entry without an action does nothing.
  for (const StrumentoSeekSt& s : Strumenti())
    if (QLatin1String(s.barra) == bar->objectName() && tool->Name() == QString::fromUtf8(s.nome)) {
      if (s.azione) s.azione(*this);
      return;
    }
}

void frmSeekSt::DettaglioRiga() {
  ErrSection s(QStringLiteral("Sect. ActiveBar21_ToolClick()"));
  s.run([&] {
    // The tool has turned its tick over by itself.
    if (Dettaglio()) {
      Altezza(true);
      FrameDettaglio->show();
      // The two data controls are opened once, with the empty queries, to give them their
      // connection; ElabDettaglio() then puts the real rows in. The flag is set after both have
      // opened, so a failure is tried again next time.
      if (!dettaglioAperto_) {
        QString path = Catalogo::Articoli().percorso();
        std::shared_ptr<db::Connection> cn;
        std::shared_ptr<db::Recordset> rs;
        QString a = DettagliVuotiSeekSt().sql, b = ImpegniVuotiSeekSt().sql;
        if (ApriDBAdo(this, DatDC, path, a, cn, rs) != 0 || ApriDBAdo(this, DatImpP, path, b, cn, rs) != 0) return -1;
        dettaglioAperto_ = true;
      }
      ElabDettaglio();
      if (CodIso == QLatin1String("US"))
        for (DataGrid* g : {GridDC, GridImpP})
          for (GridColumn& c : g->Columns())
            if (c.NumberFormat == QLatin1String("dd-mm-yy")) c.NumberFormat = QStringLiteral("mm-dd-yy");
      // The grids are rebound after the format change so that they take it up.
      GridDC->ReBind();
      GridImpP->ReBind();
    } else {
      Altezza(false);
      FrameDettaglio->hide();
      if (const auto& rs = DatDC->Recordset()) {
        // The row being edited is saved before its recordset is closed, or the edit would be lost.
        VerifGridEdt(DatDC, GridDC);
        rs->Close();
        // Handing the closed recordset back tells the control that its rows are gone.
        DatDC->SetRecordset(rs);
      }
    }
    return 0;
  });
}

void frmSeekSt::salvaInCorso() {
  for (Griglia g : {Strati, Dettagli, Impegni}) {
    // The order matters: the open cell first gives its value to the row, then the row is saved.
    griglia(g)->CommitEdit();
    VerifGridEdt(dati(g), griglia(g));
  }
  // In production the rows of DatDC are edited in GridDistt, which griglia() never returns.
  if (ModoProduzione()) VerifGridEdt(DatDC, GridDistt);
}

void frmSeekSt::ElabLoad(Griglia g) {
  ErrSection s(QStringLiteral("Sect. ElabLoad()"));
  s.run([&] {
    const long numero = Articolo();
    if (numero <= 0) return 0;
    // Pending edits are saved before the insertion, because the lists are read again afterwards.
    salvaInCorso();
    auto cn = connessione();
    long key = 0;
    QString field;
    if (g == Strati) {
      QVariant unita;
      const auto& art = DatArt_->Recordset();
      // The unit comes from the bound article row when it has the field, which saves a query. In
      // document mode no such row is bound and the unit is read from the table.
      if (posizionato(DatArt_) && art->HasField(QStringLiteral("UNITA_MIS1"))) {
        unita = art->Value(QStringLiteral("UNITA_MIS1"));
      } else {
        unita = UnitaArticolo(*cn, numero);
      }
      key = NuovoStrato(*cn, ContestoDaGlobali(), Suffisso(), numero, unita.toString().trimmed());
      field = QStringLiteral("SQZ");
      // The list is read again first, since the new row is found in it by key further down.
      LeggiStrati();
    } else if (g == Dettagli) {
      // A detail row hangs from a layer's SQZ, so without a current layer nothing is created.
      if (!posizionato(DatSituaz_)) return 0;
      key = NuovoDettaglio(*cn, ContestoDaGlobali(), Suffisso(), long(DatSituaz_->Recordset()->Value(QStringLiteral("SQZ")).toLongLong()), numero);
      field = QStringLiteral("SQZ1");
      ElabDettaglio();
    } else {
      // A commitment needs only the article, so it can be added even when no layer is current.
      key = NuovoImpegno(*cn, ContestoDaGlobali(), numero);
      field = QStringLiteral("SQZ");
      ElabDettaglio();
    }
    // The new row, by its key, made current and open for editing.
    if (const auto& rs = dati(g)->Recordset(); rs && rs->IsOpen()) rs->FindKey(field, qlonglong(key));
    DataGrid* grid = griglia(g);
    grid->AllowUpdate = true;
    grid->SetCol(1);
    if (grid->isVisible()) grid->setFocus();
    // Marked only after the insertion, so an error on the way does not cause a recomputation at
    // closing.
    SegnaModificata();
    return 0;
  });
}

void frmSeekSt::ElabModify(Griglia g) {
  ErrSection s(QStringLiteral("Sect. ElabModify()"));
  s.run([&] {
    if (!posizionato(dati(g))) return 0;
    // An edit that cannot be saved stops the change here, before the title is marked.
    if (VerifGridEdt(dati(g), griglia(g)) != 0) return -1;
    // The mark is set when editing is opened, not when a value changes, so closing recomputes even
    // if nothing was typed.
    SegnaModificata();
    DataGrid* grid = griglia(g);
    grid->AllowUpdate = true;
    grid->SetCol(1);
    if (grid->isVisible()) grid->setFocus();
    return 0;
  });
}

void frmSeekSt::ElabDownload(Griglia g) {
  if (!posizionato(dati(g))) return;
  QString question = DizionMsg(3);
  // For a detail row the question also shows the caption of its grid in brackets.
  if (g == Dettagli) question += QStringLiteral(" [") + CaptionDC->text() + QLatin1Char(']');
  if (MsgBox(question, vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  ErrSection s(QStringLiteral("Sect. ElabDownload()"));
  DataGrid* grid = griglia(g);
  // The column tests wait while the rows go.
  grid->Tag = QStringLiteral("X");
  s.run([&] {
    // Open edits are written first, so none is still pending on the row when its key is deleted
    // from the table.
    salvaInCorso();
    const auto& rs = dati(g)->Recordset();
    auto cn = connessione();
    if (g == Strati) {
      EliminaStrato(*cn, ContestoDaGlobali(), Suffisso(), long(rs->Value(QStringLiteral("SQZ")).toLongLong()));
    } else if (g == Dettagli) {
      // Detail rows have their own key, SQZ1; SQZ there is the layer they belong to.
      EliminaDettaglio(*cn, ContestoDaGlobali(), long(rs->Value(QStringLiteral("SQZ1")).toLongLong()));
    } else {
      EliminaImpegno(*cn, ContestoDaGlobali(), long(rs->Value(QStringLiteral("SQZ")).toLongLong()));
    }
    SegnaModificata();
    return 0;
  });
  // The rows as they are now, whether or not the deletion went through.
  if (g == Strati)
    LeggiStrati();
  else
    ElabDettaglio();
  grid->Tag.clear();
}

void frmSeekSt::StampaSitCar(Griglia g) {
  ErrSection s(QStringLiteral("Sect. StampaSitCar()"));
  s.run([&] {
    salvaInCorso();
    // Empties the shared print request, so it must run before StmpTab is filled below.
    SvuotaRichiesta();
    const QString suffix = Suffisso();
    const long numero = Articolo();
    QString report, selection;
    if (g == Strati) {
      report = QStringLiteral("ArticoliSitCar.rpt");
      // With suffix "2" and article 57 this gives "{tbSituaz2.NUMERO} = 57".
      selection = QStringLiteral("{tbSituaz%1.NUMERO} = %2").arg(suffix).arg(numero);
      // The definition reads the first warehouse's layers; another warehouse's are re-pointed.
      if (!suffix.isEmpty()) StmpTab[0] = QStringLiteral("ARTICOLI+tbSituaz+") + TabellaDeposito(QStringLiteral("tbSituaz"), suffix);
    } else {
      report = g == Dettagli ? QStringLiteral("ArticoliSitCar1.rpt") : QStringLiteral("ArticoliSitCar2.rpt");
      // Both detail reports are selected by article, not by the current layer.
      selection = QStringLiteral("{tbArticoli.NUMERO} = %1").arg(numero);
    }
    int mode = 0;
    StampRpt(1, mode, 0, PathStampe + report, FonteStampa(), StmpTab, StmpFrm, selection, StmpOrd, StmpPar);
    return 0;
  });
}

void frmSeekSt::Conferma() {
  // Shared by the tool and the F2 key; in the other modes it does nothing.
  if (ModoScelta())
    ElabCarScar();
  else if (ModoProduzione())
    ElabVarDist();
}

// ---- Column tests --------------------------------------------------------------------------

bool frmSeekSt::provaColonnaStrati(int col, QVariant& v) {
  // "X" is set by ElabDownload() while it deletes rows.
  if (GridSeekST->Tag == QLatin1String("X")) return true;
  double d = 0;
  // A case that breaks out of the switch has failed to read a number and ends in the common
  // message and refusal. The date case returns by itself, because leggiData() has already told the
  // user.
  switch (col) {
    case 1:  // supplier
    case 2:  // price
      if (!leggiNumero(v, d)) break;
      // The supplier is stored as a whole number, so 12.7 becomes 12; the price keeps its
      // decimals.
      v = col == 1 ? QVariant(qlonglong(d)) : QVariant(d);
      return true;
    case 3:  // currency: none or 0 is 1
      if (!leggiNumero(v, d)) break;
      v = d == 0 ? 1.0 : d;
      return true;
    case 4:
    case 5:
      // Longer text is cut to 15 characters, not refused.
      v = v.toString().trimmed().toUpper().left(15);
      return true;
    case 6: v = v.toString().trimmed().toUpper().left(4); return true;
    case 7:
    case 8:
    case 9:
      if (!leggiNumero(v, d)) break;
      v = d;
      return true;
    case 10: {
      QString t;
      if (!leggiData(v, t)) return false;
      // The typed date is stored as a date and time at midnight.
      v = QDateTime(DataDiTesto(t, FmtData), QTime(0, 0));
      return true;
    }
    default: return true;
  }
  MsgBox(DizionMsg(223), vbInformation, kMorvo);
  return false;
}

bool frmSeekSt::provaColonnaDettagli(int col, QVariant& v) {
  if (GridDC->Tag == QLatin1String("X")) return true;
  double d = 0;
  switch (col) {
    case 0: {
      const QString k = v.toString().trimmed().toUpper();
      if (k != QLatin1String("C") && k != QLatin1String("F")) MsgBox(DizionMsg(276) + QStringLiteral(" (C-F)!"), vbInformation, kMorvo);
      // A wrong letter is not refused: after the message "x" is stored as "C". Only "F" gives "F".
      v = k == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("C");
      return true;
    }
    case 1:
      if (!leggiNumero(v, d)) break;
      // Whole numbers only; decimals are dropped.
      v = qlonglong(d);
      return true;
    case 2: {
      QString t;
      if (!leggiData(v, t)) return false;
      v = QDateTime(DataDiTesto(t, FmtData), QTime(0, 0));
      return true;
    }
    case 3:
      if (!leggiNumero(v, d)) break;
      // As for the currency of a layer, an empty cell or 0 is stored as 1.
      v = d == 0 ? 1.0 : d;
      return true;
    default: return true;
  }
  MsgBox(DizionMsg(223), vbInformation, kMorvo);
  return false;
}

bool frmSeekSt::provaColonnaImpegni(int col, QVariant& v) {
  if (GridImpP->Tag == QLatin1String("X")) return true;
  double d = 0;
  switch (col) {
    case 0: {
      const QString k = v.toString().trimmed().toUpper();
      if (k != QLatin1String("L") && k != QLatin1String("C")) {
        MsgBox(DizionMsg(276) + QStringLiteral(" (L-C)!"), vbInformation, kMorvo);
        // Unlike the first column of the detail grid, a wrong letter is refused here and no
        // default replaces it.
        return false;
      }
      v = k;
      return true;
    }
    case 1:
    case 4:
    case 5:
      if (!leggiNumero(v, d)) break;
      // Column 5 keeps its decimals, columns 1 and 4 are cut to whole numbers.
      v = col == 5 ? QVariant(d) : QVariant(qlonglong(d));
      return true;
    case 2:
    case 3: {
      QString t;
      if (!leggiData(v, t)) return false;
      // Stored as a plain date, without the midnight time that the other two grids add.
      v = DataDiTesto(t, FmtData);
      return true;
    }
    default: return true;
  }
  MsgBox(DizionMsg(223), vbInformation, kMorvo);
  return false;
}

bool frmSeekSt::provaColonnaDistinta(int col, QVariant& v) {
  if (col != 5 && col != 6) return true;
  // Changing a component's variant needs a yes, since GridDistt saves the row as soon as the cell
  // is updated.
  if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, kMorvo) != vbYes) return false;
  v = v.toString().trimmed().toUpper().left(15);
  return true;
}

void frmSeekSt::bottone(DataGrid* grid, int col) {
  // The pickers change the row, so they open only after editing has been enabled on the grid.
  if (!grid->AllowUpdate) return;
  ErrSection s(QStringLiteral("Sect. ButtonClick()"));
  s.run([&] {
    if (grid == GridSeekST) {
      if (!posizionato(DatSituaz_)) return 0;
      if (col == 1) {
        // The party picker writes the supplier into the layer (window "Duecento").
        SeekCF(QStringLiteral("F"), QStringLiteral("202"));
      } else if (col == 4 || col == 5) {
        QString purpose = col == 4 ? QStringLiteral("Varianti Distinta") : QStringLiteral("Varianti Distinta 2"), none;
        SeekXXXRs(purpose, this, *DatSituaz_->Recordset(), none);
      }
      // Marked as soon as a button of the layer grid was used, even if the picker was left without
      // a choice.
      SegnaModificata();
    } else if (grid == GridDistt && posizionato(DatDC) && (col == 5 || col == 6)) {
      QString purpose = col == 6 ? QStringLiteral("Varianti Distinta 2") : QStringLiteral("Varianti Distinta"), none;
      SeekXXXRs(purpose, this, *DatDC->Recordset(), none);
    }
    return 0;
  });
}

// ---- Confirmations ----------------------------------------------------------------------------

void frmSeekSt::ElabCarScar() {
  ErrSection s(QStringLiteral("Sect. ElabCarScar()"));
  s.run([&] {
    const auto& rs = DatSituaz_->Recordset();
    // Nothing can be chosen without a current layer that carries an article number; the window
    // then stays open.
    if (!posizionato(DatSituaz_) || numero(rs->Value(QStringLiteral("NUMERO"))) <= 0) {
      MsgBox(DizionMsg(5), vbInformation, kMorvo);
      return 0;
    }
    // The line-entry dialog (or what stands in for it) lends its fields as the price
    // proposals see them.
    QWidget* cento = CollForm.Item(QStringLiteral("Cento"));
    DialogoPrezzi* dialog = nullptr;
    if (auto* seekA = qobject_cast<frmSeekA*>(cento)) dialog = seekA->Prezzi();
    if (!dialog) dialog = dynamic_cast<DialogoPrezzi*>(cento);
    if (!dialog) throw MorvoError(ERR_TYPE_MISMATCH, QStringLiteral("frmSeekSt"), ErrorText(ERR_TYPE_MISMATCH));
    // Settings and line fields are taken from the dialog once. Changes are made to the local c and
    // reach the dialog only through ScriviCampi(), so leaving early changes nothing there.
    const IngressoPrezzo in = dialog->Ingresso();
    const int varSet = in.ditta.CnfVarSet;
    CampiRiga c = dialog->Campi();
    const QVariant var = rs->Value(QStringLiteral("VAR")), var1 = rs->Value(QStringLiteral("VAR1"));
    const bool conVariante = !var.toString().trimmed().isEmpty();
    // scrivi allows price, supplier and variants to be taken from the layer, senzaVarianti leaves
    // the variants out, and niente leaves the dialog's fields untouched.
    bool scrivi = true, senzaVarianti = false, niente = false;
    if (vrf->text().trimmed() == QLatin1String("101")) {
      // The free quantity: 10 in the layer with 4 committed leaves 6.
      const double libera = numero(rs->Value(QStringLiteral("QUANTITA"))) - numero(rs->Value(QStringLiteral("IMPEGNATO")));
      // The shortage matters only for a layer with a variant and when varSet is above 1 and not 4.
      // With 6 free, a line of 8 comes in here and a line of 6 does not.
      if (varSet > 1 && varSet != 4 && conVariante && c.quantita > libera) {
        if (in.ricarScon) {
          MsgBox(DizionMsg(266), vbInformation, kMorvo);
          // The line of 8 is cut to 6 and takes the layer's variants; price, cost and supplier
          // stay as they were.
          c.quantita = libera;
          c.var = var.toString();
          if (varSet < 5) c.var1 = var1.toString();
          scrivi = false;
        } else if (MsgBox(DizionMsg(267), vbYesNo | vbQuestion, kMorvo) != vbYes) {
          scrivi = false;
          // Answering no writes nothing to the line, but the window still closes as after a
          // choice.
          niente = true;
        } else {
          c.var.clear();
          c.var1.clear();
          // With varSet 3 the cleared variants stay empty, because this flag skips the copy from
          // the layer below.
          senzaVarianti = varSet == 3;
        }
      }
      if (scrivi) {
        // With ricarScon set, the price and cost already in the line are kept; currency and
        // supplier are still taken.
        if (!in.ricarScon) {
          c.prezzo = Denaro::DaCampo(rs->Fields(QStringLiteral("PREZZ_ACQU")));
          c.costo = c.prezzo;
        }
        c.cambio = rs->Value(QStringLiteral("VALUTA"));
        // A layer without a supplier gives an empty text, not "0".
        c.fornitore = rs->Value(QStringLiteral("CODICE_CF")).isNull() ? QString() : QString::number(rs->Value(QStringLiteral("CODICE_CF")).toLongLong());
        if (varSet > 1 && !senzaVarianti) {
          // A null variant leaves the line's own value in place.
          if (!var.isNull()) c.var = var.toString();
          if (varSet < 5 && !var1.isNull()) c.var1 = var1.toString();
        }
      }
    }
    // This applies with varSet below 2, where the block above copies no variants. "RED" and "XL"
    // become "RED+XL", and an empty second variant adds no plus sign.
    if (scrivi && c.sceltaVarianti && varSet < 2 && conVariante) {
      c.variantiScelte = var.toString().trimmed();
      if (!var1.toString().trimmed().isEmpty()) c.variantiScelte += QLatin1Char('+') + var1.toString().trimmed();
    }
    if (!niente) dialog->ScriviCampi(c);
    // Hidden, on the chosen layer: the opener reads it and unloads the window.
    hide();
    // accept() ends the modal loop without a close event, so saving, recomputation and removal
    // from CollForm do not happen at this point.
    accept();
    return 0;
  });
}

void frmSeekSt::ElabVarDist() {
  ErrSection s(QStringLiteral("Sect. ElabVarDist()"));
  s.run([&] {
    // Both a layer and a component row are needed, as the variants go from one to the other.
    if (!posizionato(DatSituaz_) || !posizionato(DatDC)) {
      MsgBox(DizionMsg(5), vbInformation, kMorvo);
      return 0;
    }
    const auto& strato = DatSituaz_->Recordset();
    const auto& riga = DatDC->Recordset();
    const double carico = posizionato(DatArt_) ? numero(DatArt_->Recordset()->Value(QStringLiteral("QUANTITA"))) : 0;
    // The component's quantity per piece times the quantity of the load row: 2 for each of 50
    // pieces needs 100. Without a load row the need is 0.
    const double serve = numero(riga->Value(QStringLiteral("QUANTITA"))) * carico;
    const double libera = numero(strato->Value(QStringLiteral("QUANTITA"))) - numero(strato->Value(QStringLiteral("IMPEGNATO")));
    // With 100 needed and 80 free the user is asked; only a yes goes on, and a refusal leaves the
    // component unchanged.
    if (serve > libera && MsgBox(DizionMsg(491) + QLatin1Char('\n') + DizionMsg(977), vbYesNo | vbQuestion, kMorvo) != vbYes) return 0;
    riga->SetValue(QStringLiteral("VAR"), strato->Value(QStringLiteral("VAR")));
    riga->SetValue(QStringLiteral("VAR1"), strato->Value(QStringLiteral("VAR1")));
    // Saved at once, without waiting for the row to be left.
    riga->Update();
    return 0;
  });
}

// ---- The recomputation ---------------------------------------------------------------------------

int frmSeekSt::Ricalc() {
  ErrSection s(QStringLiteral("Sect. Ricalc()"));
  return s.run([&] {
    const long numero = Articolo();
    if (numero <= 0) return 0;
    auto cn = connessione();
    // From the tables, whatever the searches left in the list.
    OpzioniRicalc o;
    // True once the detail has been opened and its commitments read in this window.
    o.qtaProd = impegniLetti_;
    ::Ricalc(*cn, ContestoDaGlobali(), Suffisso(), numero, o);
    return 0;
  });
}

// ---- Events ------------------------------------------------------------------------------------

void frmSeekSt::Form_Activate() {
  ErrSection s(QStringLiteral("Sect. Form_Activate()"));
  s.run([&] {
    QString none;
    // The number formats are set before the rebind below, which makes the grids show them.
    for (DataGrid* g : {GridSeekST, GridDC, GridImpP}) GestNumDecD(g, none);
    // Column 10 is the date that provaColonnaStrati() checks.
    if (CodIso == QLatin1String("US")) GridSeekST->Column(10).NumberFormat = QStringLiteral("mm-dd-yy");
    GridSeekST->ReBind();
    if (MaskEdBox1->isEnabled() && MaskEdBox1->isVisible()) MaskEdBox1->setFocus();
    return 0;
  });
}

void frmSeekSt::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!activated_) {
    // Set before the call, so showing the window again does not repeat the set-up. This runs at
    // the first showing and not in the constructor because the search box takes the focus only
    // when visible.
    activated_ = true;
    Form_Activate();
  }
}

void frmSeekSt::errore(int number, const QString& text) {
  // These two numbers are dropped without a message; every other error is shown.
  if (number == 383 || number == 7007) return;
  VisErrDati(number, text);
}

bool frmSeekSt::eventFilter(QObject* o, QEvent* e) {
  if ((o == MaskEdBox1 || o == MaskEdBox2) && e->type() == QEvent::FocusIn) {
    // Entering a search box clears it, and the list shows every layer again.
    auto* m = static_cast<MaskEdBox*>(o);
    if (!m->text().isEmpty()) {
      // clear() does not emit textEdited, so the search is run by hand.
      m->clear();
      cerca(m);
    }
    // The event goes on to the box, which still has to take the focus.
    return false;
  }
  for (DataGrid* g : {GridSeekST, GridDC, GridImpP, GridDistt}) {
    if (o == g->viewport() && e->type() == QEvent::MouseButtonPress) {
      auto* me = static_cast<QMouseEvent*>(e);
      if (me->modifiers() & Qt::ShiftModifier) {
        // AdoGCMouse gets 2 for the right button and 1 for any other.
        int shift = 1, button = me->button() == Qt::RightButton ? 2 : 1;
        AdoGCMouse(g->DataSource(), shift, button);
        // The Shift click is used up here, so the grid does not also move its selection.
        return true;
      }
    }
    if (o == g && e->type() == QEvent::FocusOut && (g == GridSeekST || g == GridImpP)) {
      // Leaving the grid saves the row being edited (unless the editor of a cell took the keys).
      QWidget* now = QApplication::focusWidget();
      // Focus that moves to a child of the grid has not left it. No focus widget at all, as when
      // another program is activated, counts as leaving.
      if (!now || !g->isAncestorOf(now)) VerifGridEdt(g->DataSource(), g);
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmSeekSt::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    // close() is called in place of the dialog's usual reject(), which would hide the window
    // without closeEvent() and so skip the saving and recomputation.
    case Qt::Key_Escape: close(); return;
    case Qt::Key_F2: {
      Tool* c = Strumento("ActiveBar21", QStringLiteral("Conferma"));
      // The key obeys the state of the tool, so it cannot confirm where Conferma is hidden or
      // disabled.
      if (c->Visible() && c->Enabled() && (ModoScelta() || ModoProduzione())) Conferma();
      return;
    }
    default: QDialog::keyPressEvent(e);
  }
}

void frmSeekSt::closeEvent(QCloseEvent* e) {
  if (Modificata()) {
    // Pending edits go to the tables first, because Ricalc() works from the tables and not from
    // the grids.
    salvaInCorso();
    Ricalc();
    // Closed once: the mark is spent.
    setWindowTitle(windowTitle().chopped(1));
  }
  // Comes after the recomputation, which still needs the window's controls and data.
  unload();
  QDialog::closeEvent(e);
}

void frmSeekSt::unload() {
  // Called from both closeEvent() and the destructor; the second call does nothing.
  if (unloaded_) return;
  unloaded_ = true;
  // The key is removed only while it stands for this window, so another one registered under it
  // stays.
  if (CollForm.Find(QStringLiteral("Duecento")) == this) CollForm.Remove(QStringLiteral("Duecento"));
}
