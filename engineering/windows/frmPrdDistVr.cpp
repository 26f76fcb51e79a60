/*
 * Shows further fields of a bill's head row in a modal sheet and writes them back one by one. The
 * constructor builds the controls and binds them to DatDist, which has no recordset yet;
 * VisSchedaProd lends it the one of the caller's data control and opens the list of materials.
 * While the sheet is up, Lascia checks and stores a field as it is left, and combo and check boxes
 * store at once. VisSchedaProd also holds the row's lock when called from the list, and it deletes
 * the window before returning.
 */
#include "engineering/windows/frmPrdDistVr.h"

#include <QGridLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "articles/engine/MdSchedeArt.h"
#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdGlossario.h"
#include "engineering/engine/MdDistinte.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");

// The text is read as UTF-8 because some captions have accents ("Q.tà", "Validità"). The names
// passed in begin with "Label", a prefix VisSchedaProd relies on when it enables or disables the
// fields.
QLabel* etichetta(QWidget* parent, const char* name, const char* text) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}
}  // namespace

frmPrdDistVr::frmPrdDistVr(QWidget* parent) : ElencoScheda(parent) {
  setObjectName(QStringLiteral("frmPrdDistVr"));
  setWindowTitle(QStringLiteral("Scheda Prodotto"));
  ActiveBarPrc = Barra(QStringLiteral("ActiveBarPrc"), {{0, "Stampa", "Print"}, {1, "Uscita", "Exit", "Uscita (Esc)"}});
  QVBoxLayout* top = Cornice();
  DatDist = new DataControl(this, QStringLiteral("DatDist"));
  DatMat = new DataControl(this, QStringLiteral("DatMat"));
  DatDist->hide();
  DatMat->hide();
  SchedaSola(DatDist);

  Text1 = new TextBox(this, QStringLiteral("Text1"));
  Text2 = new TextBox(this, QStringLiteral("Text2"));
  Text3 = new TextBox(this, QStringLiteral("Text3"));
  DBCombo1 = new DataCombo(this, QStringLiteral("DBCombo1"));
  MaskEdBox1 = Casella(this, QStringLiteral("MaskEdBox1"), Lettere(15));
  MaskEdBox2 = Casella(this, QStringLiteral("MaskEdBox2"), Lettere(5));
  MaskEdBox3 = Casella(this, QStringLiteral("MaskEdBox3"), Lettere(5));
  MaskEdBox4 = CasellaNumero(this, QStringLiteral("MaskEdBox4"), 2, QStringLiteral("##"));
  MaskEdBox5 = CasellaNumero(this, QStringLiteral("MaskEdBox5"), 14, QStringLiteral("#,##0.00"));
  MaskEdBox6 = CasellaNumero(this, QStringLiteral("MaskEdBox6"), 14, QStringLiteral("#,##0.00"));
  MaskEdBox7 = CasellaNumero(this, QStringLiteral("MaskEdBox7"), 14, QStringLiteral("#,##0.00"));
  MaskEdBox8 = CasellaNumero(this, QStringLiteral("MaskEdBox8"), 14, QStringLiteral("#,##0.00"));
  MaskEdBox9 = CasellaNumero(this, QStringLiteral("MaskEdBox9"), 14, QStringLiteral("#,##0.00"));
  MaskEdBox10 = CasellaNumero(this, QStringLiteral("MaskEdBox10"), 14);
  // The four date boxes share one mask of three pairs, as in 31-12-24. They are also the four that
  // Date() returns, so a new date box must be added there to be checked in Lascia.
  MaskEdBox11 = Casella(this, QStringLiteral("MaskEdBox11"), QStringLiteral("##-##-##"));
  MaskEdBox12 = Casella(this, QStringLiteral("MaskEdBox12"), QStringLiteral("##-##-##"));
  MaskEdBox13 = Casella(this, QStringLiteral("MaskEdBox13"), QStringLiteral("##-##-##"));
  MaskEdBox14 = Casella(this, QStringLiteral("MaskEdBox14"), QStringLiteral("##-##-##"));
  Check1 = new CheckBox(QStringLiteral("Aggiorna Prezzo di Costo a Magazzino"), this, QStringLiteral("Check1"));
  Check1->setToolTip(QStringLiteral("(durante il Carico di Produzione)"));
  Frame1 = new QGroupBox(QStringLiteral(" Morvo ERP (Pianificazione) "), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Check2 = new CheckBox(QStringLiteral("Genera Lanci o Carichi di produz."), Frame1, QStringLiteral("Check2"));
  Check2->setToolTip(QStringLiteral("(forza Ordini di lavoraz.)"));
  Check3 = new CheckBox(QStringLiteral("No esplosione nei componenti ..."), Frame1, QStringLiteral("Check3"));
  Check3->setToolTip(QStringLiteral("(esclude Ordini di lavoraz. - Nessuna produz.)"));
  auto* fl = new QVBoxLayout(Frame1);
  fl->addWidget(Check2);
  fl->addWidget(Check3);

  auto* g = new QGridLayout;
  top->addLayout(g);
  // Row counter of the grid. The r++ stands in the last call of each row, so the label and the
  // boxes before it share the row: MaskEdBox1 and MaskEdBox2 go to row 3, MaskEdBox3 too, and only
  // then does r become 4. A box added at the end of a row must take over the r++.
  int r = 0;
  g->addWidget(etichetta(this, "Label1", "Trattamento superficiale"), r, 0);
  g->addWidget(Text1, r++, 1, 1, 3);
  g->addWidget(etichetta(this, "Label2", "Trattamento termico"), r, 0);
  g->addWidget(Text2, r++, 1, 1, 3);
  g->addWidget(etichetta(this, "Label3", "Materiale"), r, 0);
  g->addWidget(DBCombo1, r++, 1, 1, 3);
  g->addWidget(etichetta(this, "Label4", "Codice Disegno, Speciale, Variante"), r, 0);
  g->addWidget(MaskEdBox1, r, 1);
  g->addWidget(MaskEdBox2, r, 2);
  g->addWidget(MaskEdBox3, r++, 3);
  g->addWidget(etichetta(this, "Label5", "Livello Distinta     Q.tà Produzione"), r, 0);
  g->addWidget(MaskEdBox4, r, 1);
  g->addWidget(MaskEdBox5, r++, 2);
  g->addWidget(etichetta(this, "Label6", "Costo Materiali     Costo Lavoraz.    Impiego/Setup"), r, 0);
  g->addWidget(MaskEdBox6, r, 1);
  g->addWidget(MaskEdBox7, r, 2);
  g->addWidget(MaskEdBox8, r++, 3);
  g->addWidget(etichetta(this, "Label7", "Prezzo"), r, 0);
  g->addWidget(MaskEdBox9, r++, 1);
  g->addWidget(etichetta(this, "Label8", "Pezzi/Ora-Min. ... Data creazione ... Ultimo utilizzo"), r, 0);
  g->addWidget(MaskEdBox10, r, 1);
  g->addWidget(MaskEdBox11, r, 2);
  g->addWidget(MaskEdBox12, r++, 3);
  g->addWidget(etichetta(this, "Label9", "Inizio Validità ..... Fine Validità"), r, 0);
  g->addWidget(MaskEdBox13, r, 1);
  g->addWidget(MaskEdBox14, r++, 2);
  g->addWidget(Check1, r++, 0, 1, 4);
  g->addWidget(Frame1, r++, 0, 1, 4);
  g->addWidget(etichetta(this, "Label10", "Note"), r, 0);
  g->addWidget(Text3, r++, 1, 1, 3);

  // Boxes, combo and check boxes are of different classes; BoundControl is the base through which
  // one loop can bind them all. The column names must exist in the head row that DatDist is given.
  const struct {
    BoundControl* c;
    const char* field;
  } bound[] = {{Text1, "TRATT_SUP"},  {Text2, "TRATT_TER"},    {DBCombo1, "CODICE_MAT"}, {MaskEdBox1, "CODDS"},    {MaskEdBox2, "CODDSSP"},
               {MaskEdBox3, "CODDSVR"}, {MaskEdBox4, "LIVELDIST"}, {MaskEdBox5, "QTAPROD"},  {MaskEdBox6, "COST_MAT"}, {MaskEdBox7, "COST_LAV"},
               {MaskEdBox8, "TOTORE"},  {MaskEdBox9, "PREZZ_VEN1"}, {MaskEdBox10, "PEZZI"},  {MaskEdBox11, "DATAC"},   {MaskEdBox12, "DATAU"},
               {MaskEdBox13, "DATAI"},  {MaskEdBox14, "DATAF"},     {Check1, "AGGPRZMAG"},   {Check2, "SOLAPROD"},     {Check3, "NOESPL"},
               {Text3, "NOTE"}};
  for (const auto& c : bound) {
    c.c->SetDataSource(DatDist, QLatin1String(c.field));
    // BoundControl is not itself a widget, so the cast goes across to the QWidget side of the same
    // object, which needs dynamic_cast.
    Campo(dynamic_cast<QWidget*>(c.c));
  }
  // The combo works on two sources: its choices come from CODICE in DatMat, while the chosen code
  // belongs to CODICE_MAT of the head row in DatDist.
  DBCombo1->SetRowSource(DatMat, QStringLiteral("XXX"), QStringLiteral("CODICE"));
  // A pick is stored at once, without waiting for the focus to leave; then the source of the
  // choices is moved to the picked entry.
  connect(DBCombo1, &DataCombo::Click, this, [this](int i) {
    RegistraCampo(DatDist, DBCombo1);
    DBCombo1->MoveRowSourceTo(i);
  });
  // Qt emits clicked only for a user's action, not when code sets the box. With toggled, loading a
  // row would already write it back. The pointer c is captured by value because the loop variable
  // is gone when the slot runs.
  for (CheckBox* c : {Check1, Check2, Check3}) connect(c, &QCheckBox::clicked, this, [this, c] { RegistraCampo(DatDist, c); });
  for (DataControl* d : {DatDist, DatMat})
    connect(d, &DataControl::Error, this, [](int n, const QString& text) {
      // Error 383 is dropped without a message; the other numbers are reported.
      if (n != 383) VisErrDati(n, text);
    });
}

// Stores a field that is being left; false means the value was refused and the focus has been put
// back. Controls that are no mask boxes, and boxes that were not changed, are stored without a
// check. A null field does nothing and gives true.
bool frmPrdDistVr::Lascia(QWidget* field) {
  auto* m = qobject_cast<MaskEdBox*>(field);
  if (!m || !m->DataChanged()) {
    if (field) RegistraCampo(DatDist, field);
    return true;
  }
  bool ok = true;
  ErrSection s(QStringLiteral("Sect. LostFocus()"));
  // The returns inside leave only the lambda, so the outcome travels in ok. It turns false just
  // for a refused value.
  s.run([&] {
    if (Date().contains(m)) {
      // A date that is no date: message 222, the working date in its place.
      if (!m->ClipText().trimmed().isEmpty() && !VrfData(*m, false, 0, 0)) {
        ok = false;
        return 0;
      }
    } else if (m == MaskEdBox10) {
      // A nonzero result holds the focus on this box and skips the store.
      if (VrfNum(*m, DatDist->Recordset()->Value(QStringLiteral("PEZZI"))) != 0) {
        ok = false;
        return 0;
      }
    } else if (m == MaskEdBox9 || m == MaskEdBox5 || m == MaskEdBox4) {
      // Unlike MaskEdBox10, these boxes never hold the focus: the result is not looked at and the
      // field is stored afterwards.
      VrfNum(*m, DatDist->Recordset()->Value(m->DataField()));
    }
    RegistraCampo(DatDist, m);
    return 0;
  });
  if (!ok) m->setFocus();
  return ok;
}

void frmPrdDistVr::ToolClick(Tool* tool) {
  // Tools are told apart by the name given in the constructor, not by the caption, so captions can
  // be translated freely.
  if (tool->Name() == QLatin1String("Stampa"))
    StampaFinestra(3);
  else if (tool->Name() == QLatin1String("Uscita"))
    Esci();
}

// Takes over w: it is deleted on the early exit and at the end, so the caller must not use it
// afterwards.
int VisSchedaProd(frmPrdDistVr* w, std::shared_ptr<db::Connection>& lockConn, CondizioneSql& saved, bool& lockFlag,
                  const QVariant& bookmark, int mode, TabControl* tab, DataControl* testa, bool editable,
                  const std::function<void()>& elenco) {
  // Becomes null if the window is deleted while it is shown; the delete at the end is then
  // harmless instead of a second one.
  QPointer<frmPrdDistVr> form(w);
  const auto& rs = testa->Recordset();
  // The null test must stay first, as the others go through rs. A mode other than 0 also ends
  // here, but without the message.
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof() || rs->Bof() || mode != 0) {
    if (mode == 0) MsgBox(DizionMsg(4), vbInformation, kMorvo);
    delete form.data();
    return -1;
  }
  // Kept outside the section because a step after the lock can still fail, such as opening the
  // materials; the release below must happen then too.
  bool preso = false;
  // A null tab, or any tab but the first, means the call does not come from the list: no lock is
  // taken here and elenco is not called.
  const bool dalElenco = tab && tab->currentIndex() == 0;
  ErrSection s(QStringLiteral("Sect. VisSchedaProd()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->setWindowTitle(DizionMsg(1378));
    QString none;
    for (MaskEdBox* b : {w->MaskEdBox9, w->MaskEdBox6, w->MaskEdBox7, w->MaskEdBox8, w->MaskEdBox5}) GestNumDecD(b, none);
    w->Editabile = editable;
    if (dalElenco) {
      // From the list the sheet holds the head's lock itself while it shows.
      const QVariant sqz = rs->Value(QStringLiteral("SQZ"));
      saved = CnfNnTerm > 1 ? CondizioneSql{QStringLiteral("*"), {}} : CondizioneSql{};
      // A refused lock ends the section before the sheet is filled or shown.
      if (BlockRdAdoTB(lockConn, testa, saved, distinte::Testa(sqz), lockFlag, QVariant()) != 0) return -1;
      preso = true;
    }
    QString varie = Catalogo::Varie().percorso();
    const CondizioneSql m = Materiali();
    QString sql = m.sql;
    std::shared_ptr<db::Connection> cv;
    std::shared_ptr<db::Recordset> mat;
    if (ApriDBAdo(w, w->DatMat, varie, sql, cv, mat, m.params) != 0) return -1;
    // Comes after the lock, so the sheet gets whatever recordset testa holds by then.
    w->DatDist->SetRecordset(testa->Recordset());
    for (QWidget* c : w->findChildren<QWidget*>()) {
      // Skipped are labels, data controls and the tool bar, so Print and Exit still work on a
      // sheet that is not editable. Frames are skipped because disabling one disables its children
      // in Qt; the boxes inside are reached by this loop themselves. Unnamed widgets are left
      // alone.
      const QString n = c->objectName();
      if (n.startsWith(QLatin1String("Label")) || n.startsWith(QLatin1String("Frame")) || n.startsWith(QLatin1String("Dat")) ||
          c->inherits("QToolBar") || c->inherits("QToolButton") || qobject_cast<QLabel*>(c) || n.isEmpty())
        continue;
      c->setEnabled(editable);
    }
    // The costs are costing's: never typed.
    for (MaskEdBox* b : w->Costi()) {
      // Must follow the loop, which may have just disabled these boxes. Enabled but read only,
      // they can still be selected and copied.
      b->setEnabled(true);
      b->setReadOnly(true);
    }
    w->Figure({"Stampa,Print", "Uscita,Exit"});
    w->Traduci();
    DizionGlossario(w, {9903, 9938});
    w->MostraModale();
    return 0;
  });
  // The second test covers a lock call that failed yet left lockFlag set: preso is still false
  // then, but there is something to give back.
  if (preso || (dalElenco && lockFlag)) {
    // What the opener took it gives back; an error of the release is not the user's.
    QString key;
    CondizioneSql ro{QStringLiteral("*"), {}};
    try {
      SBlockRdAdoTB(lockConn, testa, ro, lockFlag, key, bookmark);
    } catch (const MorvoError&) {
    }
    // Reached also when the release raised a MorvoError, so the caller's condition is cleared and
    // its list put back either way. An empty elenco is allowed.
    saved = {};
    if (elenco) elenco();
  }
  delete form.data();
  return r;
}
