/*
 * Shows the accounting data of one article in a modal dialog and writes the changes straight into
 * the record the caller passes in. VisPrdArtC drives it: it opens the lookup lists, binds the
 * record, shows the form, reads the result and deletes the form. Most controls are bound to a
 * column through DatArticol, while the handlers fill columns that depend on a choice, such as the
 * VAT rates or the packaging type. Typed codes are checked by Lascia when a box loses the focus
 * and once more on closing. Saving the record to the database is left to the caller.
 */
#include "articles/windows/frmPrdArtC.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "articles/engine/MdSatellitiArt.h"
#include "core/engine/Catalogo.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "core/windows/MdDizForm.h"
#include "core/engine/GlbArrays.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/MdSeekConti.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "parties/windows/SchedaElenco.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

// Null, blank and "0" count as empty, so a numeric code of 0 is treated as nothing chosen.
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty() || v.toString().trimmed() == QLatin1String("0"); }

}  // namespace

// Builds the controls and their links only. No data is present yet: the lists and the record
// arrive in VisPrdArtC, so the handlers connected here must cope with a DatArticol that has no
// recordset or run only once the form is shown.
frmPrdArtC::frmPrdArtC(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPrdArtC"));
  setWindowTitle(QStringLiteral("Scheda Contabile"));
  auto* top = new QVBoxLayout(this);
  ActiveBar31 = new ActiveBar(this, QStringLiteral("ActiveBar31"));
  Band* b = ActiveBar31->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Stampa"));
  b->Add(1, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  top->addWidget(ActiveBar31->ToolBarOf(QStringLiteral("Principale"), this));
  connect(ActiveBar31, &ActiveBar::ToolClick, this, &frmPrdArtC::ToolClick);
  DatArticol = new DataControl(this, QStringLiteral("DatArticol"));
  DatAlq = new DataControl(this, QStringLiteral("DatAlq"));
  DatM = new DataControl(this, QStringLiteral("DatM"));
  DatTI = new DataControl(this, QStringLiteral("DatTI"));
  // The data controls only carry recordsets for the bound fields and are never seen.
  for (DataControl* d : {DatArticol, DatAlq, DatM, DatTI}) d->hide();
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));

  Combo2 = new QComboBox(this);
  Combo2->setObjectName(QStringLiteral("Combo2"));
  // The position of an entry is the value stored in STATO: "Normale" is 0 and "Bloccato" is 4.
  // Changing the order would change the meaning of saved articles.
  Combo2->addItems({QStringLiteral("Normale"), QStringLiteral("Vendite"), QStringLiteral("Acquisti"), QStringLiteral("Produzione"),
                    QStringLiteral("Bloccato")});
  Text1 = new TextBox(this, QStringLiteral("Text1"));
  // The article's number is shown but cannot be typed over.
  Text1->SetLocked(true);
  MaskEdBox1 = new MaskEdBox(this, QStringLiteral("MaskEdBox1"));
  Check3 = new CheckBox(QStringLiteral("No Evasione"), this, QStringLiteral("Check3"));
  Check2 = new CheckBox(QStringLiteral("Stampa Inventario"), this, QStringLiteral("Check2"));
  Check2->setToolTip(QStringLiteral("Attivare se l'articolo deve essere inventariato"));
  DBCombo3 = new DataCombo(this, QStringLiteral("DBCombo3"));
  DBCombo4 = new DataCombo(this, QStringLiteral("DBCombo4"));
  MaskEdBox16 = new MaskEdBox(this, QStringLiteral("MaskEdBox16"));
  MaskEdBox16->SetMask(QStringLiteral("######"));
  MaskEdBox16->setToolTip(QStringLiteral("Contropartita contabile di Acquisto"));
  MaskEdBox17 = new MaskEdBox(this, QStringLiteral("MaskEdBox17"));
  MaskEdBox17->SetMask(QStringLiteral("######"));
  MaskEdBox17->setToolTip(QStringLiteral("Contropartita contabile di Vendita"));
  Command1 = new QPushButton(QStringLiteral("..."), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(QStringLiteral("..."), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  MaskEdBox115 = new MaskEdBox(this, QStringLiteral("MaskEdBox115"));
  MaskEdBox115->SetMask(QStringLiteral("######"));
  MaskEdBox115->setToolTip(QStringLiteral("Codice di Contabilità Analitica"));
  MaskEdBox114 = new MaskEdBox(this, QStringLiteral("MaskEdBox114"));
  MaskEdBox114->SetMask(QString(15, QLatin1Char('#')));
  MaskEdBox114->setToolTip(QStringLiteral("Codice di Nomenclatura prodotto (per Intrastat)"));
  Text9 = new TextBox(this, QStringLiteral("Text9"));
  Text3 = new TextBox(this, QStringLiteral("Text3"));
  // The department is changed through Command12 alone.
  Text3->SetLocked(true);
  Command12 = new QPushButton(QStringLiteral("..."), this);
  Command12->setObjectName(QStringLiteral("Command12"));
  Command12->setToolTip(QStringLiteral("Reparto Cassa"));
  Check1 = new CheckBox(QStringLiteral("Soggetto a Co.Na.I."), this, QStringLiteral("Check1"));
  Label1 = new QLabel(QStringLiteral("Codice Materiale Co.Na.I."), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  DBCombo1 = new DataCombo(this, QStringLiteral("DBCombo1"));
  Label8 = new QLabel(QStringLiteral("Tipologie Co.Na.I."), this);
  Label8->setObjectName(QStringLiteral("Label8"));
  DBCombo2 = new DataCombo(this, QStringLiteral("DBCombo2"));

  auto* g = new QGridLayout;
  top->addLayout(g);
  auto label = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
  // r is the current grid row. The first control of each new line advances it with ++r, and the
  // others on that line reuse it.
  int r = 0;
  g->addWidget(label("Stato dell'Articolo"), r, 0);
  g->addWidget(Combo2, r, 1);
  g->addWidget(label("Rif. Interno"), r, 2);
  g->addWidget(Text1, r, 3);
  g->addWidget(label("Livello"), ++r, 0);
  g->addWidget(MaskEdBox1, r, 1);
  g->addWidget(Check3, r, 2);
  g->addWidget(Check2, r, 3);
  g->addWidget(label("Iva Vendite"), ++r, 0);
  g->addWidget(DBCombo3, r, 1, 1, 3);
  g->addWidget(label("Iva Acquisti"), ++r, 0);
  g->addWidget(DBCombo4, r, 1, 1, 3);
  g->addWidget(label("Contropartita"), ++r, 0);
  g->addWidget(MaskEdBox16, r, 1);
  g->addWidget(Command1, r, 2);
  g->addWidget(label("Contropartita"), ++r, 0);
  g->addWidget(MaskEdBox17, r, 1);
  g->addWidget(Command2, r, 2);
  g->addWidget(label("Analitica"), ++r, 0);
  g->addWidget(MaskEdBox115, r, 1);
  g->addWidget(label("Nomenclatura"), ++r, 0);
  g->addWidget(MaskEdBox114, r, 1, 1, 2);
  g->addWidget(label("Valuta"), ++r, 0);
  g->addWidget(Text9, r, 1);
  g->addWidget(label("Reparto Cassa"), ++r, 0);
  g->addWidget(Text3, r, 1);
  g->addWidget(Command12, r, 2);
  g->addWidget(Check1, ++r, 0, 1, 2);
  g->addWidget(Label1, ++r, 0);
  g->addWidget(DBCombo1, r, 1, 1, 3);
  g->addWidget(Label8, ++r, 0);
  g->addWidget(DBCombo2, r, 1, 1, 3);
  // r is the last row by now, so r + 1 makes the image span the full height of the grid.
  g->addWidget(Image1, 0, 4, r + 1, 1);

  const struct {
    BoundControl* c;
    const char* field;
  } bound[] = {{Text1, "NUMERO"},        {MaskEdBox1, "LIVELLO"},     {Check3, "NOFATT"},         {Check2, "INVENTARIO"},
               {DBCombo3, "CODICE_IV1"}, {DBCombo4, "CODICE_IVA"},    {MaskEdBox16, "PCPARTA"},   {MaskEdBox17, "PCPARTV"},
               {MaskEdBox115, "ANALIT"}, {MaskEdBox114, "NOMENCL"},   {Text9, "VALUTA_TIP"},      {Text3, "CODICE_REP"},
               {Check1, "SOGGCONAI"},    {DBCombo1, "CODMATCONAI"},   {DBCombo2, "CODTIPCONAI"}};
  // Ties each control to its column and installs the filter that notices when it is left.
  // BoundControl and QWidget are separate bases of these controls, hence the dynamic_cast. A new
  // bound control belongs in this table; without the filter its input would not be checked on
  // leaving.
  for (const auto& c : bound) {
    c.c->SetDataSource(DatArticol, QLatin1String(c.field));
    dynamic_cast<QWidget*>(c.c)->installEventFilter(this);
  }
  // Both VAT combos share DatAlq and therefore its current row. A handler has to move that row to
  // its own choice before reading a rate from it.
  DBCombo3->SetRowSource(DatAlq, QStringLiteral("TIPO"), QStringLiteral("CODICE_IVA"));
  DBCombo4->SetRowSource(DatAlq, QStringLiteral("TIPO"), QStringLiteral("CODICE_IVA"));
  DBCombo1->SetRowSource(DatM, QStringLiteral("MATERIALE"), QStringLiteral("CODMAT"));
  DBCombo2->SetRowSource(DatTI, QStringLiteral("TIPIMB"), QStringLiteral("SQZ"));
  connect(DBCombo3, &DataCombo::Click, this, [this](int i) { ElabDBComboIva(QStringLiteral("1"), i); });
  connect(DBCombo4, &DataCombo::Click, this, [this](int i) { ElabDBComboIva(QStringLiteral("A"), i); });
  connect(DBCombo1, &DataCombo::Click, this, &frmPrdArtC::DBCombo1_Click);
  connect(DBCombo2, &DataCombo::Click, this, [this](int i) {
    RegistraCampo(DatArticol, DBCombo2);
    DBCombo2->MoveRowSourceTo(i);
  });
  connect(DBCombo1, &DataCombo::DoubleClick, this, [this] { azzera(DBCombo1, QStringLiteral("CODMATCONAI")); });
  connect(DBCombo2, &DataCombo::DoubleClick, this, [this] { azzera(DBCombo2, QStringLiteral("CODTIPCONAI")); });
  // clicked is emitted for the user's action and not when code sets the box, so loading a record
  // does not write it back.
  for (CheckBox* c : {Check1, Check2, Check3}) connect(c, &QCheckBox::clicked, this, [this, c] { RegistraCampo(DatArticol, c); });
  // activated likewise fires only for a choice by the user, so the index set in showEvent changes
  // nothing. Choosing the state already stored is skipped, which keeps the record from being
  // marked as edited for no reason.
  connect(Combo2, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
    const auto& rs = DatArticol->Recordset();
    if (rs && rs->IsOpen() && i >= 0 && rs->Value(QStringLiteral("STATO")).toInt() != i) rs->SetValue(QStringLiteral("STATO"), i);
  });
  // Opens the account search for the box, then stores whatever the search left in it.
  auto conto = [this](MaskEdBox* box) {
    QString all = QStringLiteral("*"), order;
    SeekPConti(box, all, order);
    RegistraCampo(DatArticol, box);
  };
  connect(Command1, &QPushButton::clicked, this, [this, conto] { conto(MaskEdBox16); });
  connect(Command2, &QPushButton::clicked, this, [this, conto] { conto(MaskEdBox17); });
  connect(Command12, &QPushButton::clicked, this, [this] {
    ErrSection s(QStringLiteral("Sect. Command12_Click()"));
    s.run([&] {
      QString purpose = QStringLiteral("Reparti"), none;
      SeekXXXRs(purpose, this, *DatArticol->Recordset(), none);
      // The search works on the record and not on Text3, so the bound controls have to be
      // refreshed to show the department.
      DatArticol->RefreshBound();
      return 0;
    });
  });
}

// Copies the code and both percentages of the chosen VAT line into the article, so that they
// change together. The suffix picks the columns: "1" gives CODICE_IV1, PERC_IV1 and PERC_IN1 for
// sales; "A" gives CODICE_IVA, PERC_IVA and PERC_IND for purchases.
void frmPrdArtC::ElabDBComboIva(const QString& suffix, int index) {
  ErrSection s(QStringLiteral("Sect. ElabDBComboIva()"));
  s.run([&] {
    DataCombo* combo = suffix == QLatin1String("1") ? DBCombo3 : DBCombo4;
    // When the row cannot be reached nothing is written, as the rates would come from another
    // line.
    if (!combo->MoveRowSourceTo(index)) return 0;
    db::Recordset& rs = *DatArticol->Recordset();
    const db::Recordset& alq = *DatAlq->Recordset();
    rs.SetValue(QStringLiteral("CODICE_IV") + suffix, alq.Value(QStringLiteral("CODICE_IVA")));
    rs.SetValue(QStringLiteral("PERC_IV") + suffix, alq.Value(QStringLiteral("PERC_IVA")));
    // The last column breaks the pattern: for purchases the name ends in D instead of A.
    rs.SetValue(QStringLiteral("PERC_IN") + (suffix == QLatin1String("A") ? QStringLiteral("D") : suffix), alq.Value(QStringLiteral("PERC_IND")));
    combo->SetDataChanged(false);
    // The mark is added once, however many times the VAT is changed.
    if (!windowTitle().endsWith(QLatin1String("+++"))) setWindowTitle(windowTitle() + QStringLiteral(" +++"));
    return 0;
  });
}

// Loads the packaging types of the material on the current row of DatM. Callers must place DatM on
// the article's material first; with no current row the list stays as it was.
void frmPrdArtC::CaricaTipi() {
  const auto& m = DatM->Recordset();
  if (!m || !m->IsOpen() || m->RecordCount() == 0 || m->Eof() || m->Bof()) return;
  const CondizioneSql tipi = TipiImballoMateriale(m->Value(QStringLiteral("CODMAT")));
  QString sql = tipi.sql, none;
  QueryDB2(DatTI, QString(), sql, none, tipi.params);
}

void frmPrdArtC::DBCombo1_Click(int index) {
  ErrSection s(QStringLiteral("Sect. DBCombo1_Click()"));
  s.run([&] {
    // Moves DatM to the chosen material, which CaricaTipi below depends on.
    if (!DBCombo1->MoveRowSourceTo(index)) return 0;
    db::Recordset& rs = *DatArticol->Recordset();
    rs.SetValue(QStringLiteral("CODMATCONAI"), DBCombo1->ItemValue(index));
    DBCombo1->SetDataChanged(false);
    // Another material: its packaging type is chosen again.
    rs.SetValue(QStringLiteral("CODTIPCONAI"), 0);
    // Shows the reset at once, since the record was changed directly and not through the combo.
    DBCombo2->ShowValue(0);
    // The packaging type can be chosen only once there is a material, and even then only in an
    // editable form.
    DBCombo2->setEnabled(Editabile);
    CaricaTipi();
    return 0;
  });
}

void frmPrdArtC::azzera(DataCombo* combo, const QString& column) {
  const auto& rs = DatArticol->Recordset();
  // A disabled combo is left alone, which also covers a form opened for reading only. An empty
  // column asks nothing.
  if (!rs || !combo->isEnabled() || vuoto(rs->Value(column))) return;
  if (MsgBox(DizionMsg(230), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  // Empty as its column keeps emptiness: a text, or 0.
  rs->SetValue(column, rs->Value(column).typeId() == QMetaType::QString ? QVariant(QString()) : QVariant(0));
  combo->ShowValue(rs->Value(column));
}

// Checks a masked box that has been left and stores its value. An untouched box is skipped, so
// passing through the form with Tab opens no search. The result is true in every case, so the
// focus is never held back.
bool frmPrdArtC::Lascia(QWidget* field) {
  auto* m = qobject_cast<MaskEdBox*>(field);
  const auto& rs = DatArticol->Recordset();
  if (!m || !rs || !rs->IsOpen() || !m->DataChanged()) return true;
  ErrSection s(QStringLiteral("Sect. LostFocus()"));
  s.run([&] {
    const QString text = m->ClipText().trimmed();
    if (m == MaskEdBox16 || m == MaskEdBox17) {
      // The typed account is stored first. If it is not blank, the search then runs on the box,
      // and the second call stores the account the search left there.
      RegistraCampo(DatArticol, m);
      if (!text.isEmpty()) {
        QString none, order;
        SeekPConti(m, none, order);
        RegistraCampo(DatArticol, m);
      }
    } else if (m == MaskEdBox115) {
      // A blank code clears the column without a search, which would otherwise have no text to
      // look for.
      if (text.isEmpty()) {
        rs->SetValue(QStringLiteral("ANALIT"), QString());
        m->SetDataChanged(false);
      } else {
        const CondizioneSql conti = ContiAnaliticiCome(text);
        QString extra = conti.sql;
        // The search is given DatArticol itself to work on, so the box is refreshed from the
        // record afterwards.
        SeekXPConti(3, extra, DatArticol, DatArticol, this, conti.params);
        DatArticol->RefreshBound();
      }
    } else if (m == MaskEdBox114) {
      // The typed text is stored even if the search that follows changes nothing; a blank one only
      // clears the column.
      RegistraCampo(DatArticol, m);
      if (!text.isEmpty()) {
        const CondizioneSql voci = NomenclatureCome(text);
        QString purpose = QStringLiteral("Nomenclature"), extra = voci.sql;
        SeekXXXRs(purpose, this, *rs, extra, voci.params);
        DatArticol->RefreshBound();
      }
    } else {
      RegistraCampo(DatArticol, m);
    }
    return 0;
  });
  return true;
}

void frmPrdArtC::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ErrSection s(QStringLiteral("Sect. Form_Activate()"));
  s.run([&] {
    const auto& rs = DatArticol->Recordset();
    if (!rs || !rs->IsOpen() || rs->RecordCount() == 0) return 0;
    // The entries are handled before the index is set, so that the index applies to the final
    // list.
    DizionCmbBx(43, 1, Combo2, false);
    // Keeps a stored state within the list: with 5 entries a STATO of 7 selects the last one,
    // index 4, and a negative value selects none.
    if (Combo2->count() > 0) Combo2->setCurrentIndex(qBound(-1, rs->Value(QStringLiteral("STATO")).toInt(), Combo2->count() - 1));
    const QVariant mat = rs->Value(QStringLiteral("CODMATCONAI"));
    // Stays off unless the article's material is found below.
    DBCombo2->setEnabled(false);
    if (!vuoto(mat)) {
      const auto& m = DatM->Recordset();
      if (m && m->RecordCount() > 0) {
        // Looks for the article's material row by row, which also leaves DatM on it for
        // CaricaTipi. Reaching the end means the code is not in the list, and the packaging types
        // then stay disabled.
        m->MoveFirst();
        for (; !m->Eof(); m->MoveNext())
          if (StessoValore(m->Value(QStringLiteral("CODMAT")), mat)) break;
        if (!m->Eof()) {
          CaricaTipi();
          DBCombo2->setEnabled(Editabile);
        }
      }
    }
    return 0;
  });
}

void frmPrdArtC::ToolClick(Tool* tool) {
  if (tool->Name() == QLatin1String("Stampa")) {
    if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) == vbYes) StampaImmagine(this);
  } else if (tool->Name() == QLatin1String("Uscita")) {
    close();
  }
}

// The check is put off until the control has really been left. chiusura_ is tested again inside
// the function because closing may begin in the meantime. Returning false lets the control handle
// its event as usual.
bool frmPrdArtC::eventFilter(QObject* o, QEvent* e) {
  if (!chiusura_ && LasciaIlCampo(e)) {
    DopoLaUscita(this, o, [this](QWidget* f) { if (!chiusura_) Lascia(f); });
  }
  return false;
}

void frmPrdArtC::keyPressEvent(QKeyEvent* e) {
  // Escape has to go through close(). The default of QDialog is reject(), which hides the dialog
  // without a closeEvent, and the pending input would then be neither checked nor stored.
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmPrdArtC::closeEvent(QCloseEvent* e) {
  // The field being edited is validated first, as the Tab that leaves it.
  if (QWidget* f = focusWidget()) Lascia(f);
  // Set after the last field has been checked and before the controls lose the focus, so that no
  // search opens over a closing form.
  chiusura_ = true;
  // Writes the edits still held by the controls into the record, which VisPrdArtC reads as soon as
  // the dialog returns.
  DatArticol->CommitBound();
  QDialog::closeEvent(e);
}

// Takes over the form: it is deleted at the end, whether it was shown or an early return came
// first. The form has a parent that could destroy it while it is open, so a QPointer tells whether
// it still exists.
void VisPrdArtC(frmPrdArtC* w, std::shared_ptr<db::Recordset> record, bool editable, bool& prices) {
  QPointer<frmPrdArtC> form(w);
  // Gives the caller a defined answer on the paths that return before the dialog is read.
  prices = false;
  ErrSection s(QStringLiteral("Sect. ActiveBar23_ToolClick()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->setWindowTitle(DizionMsg(1261));
    w->Editabile = editable;
    QString varie = Catalogo::Varie().percorso(), anni = Catalogo::Anni().percorso();
    const CondizioneSql iva = ElencoAliquoteIva(), materiali = ElencoMaterialiConai(), tipi = ElencoTipiImballo();
    QString s1 = iva.sql, s2 = materiali.sql, s3 = tipi.sql;
    std::shared_ptr<db::Connection> c1, c2;
    std::shared_ptr<db::Recordset> r1, r2, r3;
    // The first list that fails to open ends the attempt, and the form is deleted without being
    // shown. DatM and DatTI read the same database and share the connection c2.
    if (ApriDBAdo(w, w->DatAlq, varie, s1, c1, r1, iva.params) != 0 || ApriDBAdo(w, w->DatM, anni, s2, c2, r2, materiali.params) != 0 ||
        ApriDBAdo(w, w->DatTI, anni, s3, c2, r3, tipi.params) != 0)
      return -1;
    if (!CnfPNota) {
      w->MaskEdBox16->setEnabled(false);
      w->MaskEdBox17->setEnabled(false);
    }
    if (CodIso == QLatin1String("US"))
      for (QWidget* c : QList<QWidget*>{w->Check1, w->Label1, w->DBCombo1, w->Label8, w->DBCombo2}) c->hide();
    // Set after the lists are open, so that the combos can find the text for the codes in the
    // record.
    w->DatArticol->SetRecordset(record);
    // For reading only, every control below the form is disabled except labels and the tool bar
    // with its buttons, so that printing and leaving still work.
    if (!editable)
      for (QWidget* c : w->findChildren<QWidget*>())
        if (!c->inherits("QToolBar") && !c->inherits("QToolButton") && !qobject_cast<QLabel*>(c)) c->setEnabled(false);
    QStringList l = EmptyTexts(10);
    l[0] = QStringLiteral("Stampa,Print");
    l[1] = QStringLiteral("Uscita,Exit");
    int set = 0;
    if (Zero()) {
      ActBarIco(*w->ActiveBar31, QString(), l, set);
      for (QPushButton* b : {w->Command1, w->Command2}) {
        QStringList p{QStringLiteral("Articles,Articles")};
        int ps = 10;
        ActBarIco(b, p, ps);
      }
      QStringList p{QStringLiteral("Legend,Legend")};
      int ps = 10;
      ActBarIco(w->Command12, p, ps);
    }
    DizionForm(0, w->objectName(), w, QString());
    SetMousePointer(vbDefault);
    // Blocks until the dialog is closed. Its showEvent sets the state and the packaging types,
    // which therefore need the record and Editabile to be in place by now.
    ShowModal(w);
    if (!form) return 0;
    prices = form->IvaCambiata();
    // An article subject to the levy is weighed in kilograms unless told otherwise.
    if (editable && record->Value(QStringLiteral("SOGGCONAI")).toInt() != 0 &&
        record->Value(QStringLiteral("UNITA_MISP")).toString().trimmed().isEmpty())
      record->SetValue(QStringLiteral("UNITA_MISP"), QStringLiteral("KG."));
    return 0;
  });
  delete form.data();
}
