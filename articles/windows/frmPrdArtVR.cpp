/*
 * Builds a modal window over one article row, lets the user edit its fields and stores them as the
 * focus leaves or a choice is made. VisPrdArtVR drives it: it opens or receives the record, fills
 * the lists, attaches the record to DatArticol, sets what may be edited, shows the window, then
 * unlocks and deletes it. Lascia is the gate for typed values: numbers are checked before they
 * reach the record, and a refused one takes the focus back. lingua_ decides where MaskEdBox38
 * belongs: empty means the DESCRIZION column, otherwise a translation saved apart through the
 * shared articles connection.
 */
#include "articles/windows/frmPrdArtVR.h"

#include <QEvent>
#include <QGridLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "articles/engine/MdArticoli.h"
#include "articles/engine/MdSatellitiArt.h"
#include "articles/engine/MdSchedeArt.h"
#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/engine/MdStdFido.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

MaskEdBox* numero(QWidget* parent, const char* name, const char* format) {
  return CasellaNumero(parent, QString::fromLatin1(name), 14, QString::fromLatin1(format));
}

}  // namespace

// Qt emits activated for a choice made by the user and not for setCurrentIndex, so ShowValue never
// counts as an edit. This connection is made before the window adds its own to the same signal,
// and Qt calls slots in connection order: userChanged() has run by the time the window stores the
// field.
ComboTesto::ComboTesto(QWidget* parent, const QString& name) : QComboBox(parent) {
  setObjectName(name);
  connect(this, QOverload<int>::of(&QComboBox::activated), this, [this] { userChanged(); });
}

// Blank or null gives index -1, which shows an empty box. MatchFixedString ignores case, so a
// stored "pezzi" selects "Pezzi", and EditedValue() then returns the spelling of the list.
void ComboTesto::ShowValue(const QVariant& v) {
  const QString t = v.toString().trimmed();
  int i = t.isEmpty() ? -1 : findText(t, Qt::MatchFixedString);
  if (i < 0 && !t.isEmpty()) {
    // A value that is not in the list is still shown as it is kept.
    addItem(t);
    // addItem appends, so the new text is the last one: with Pezzi, Confezioni and Misto in the
    // list it gets index 3. It stays in the list for later records too.
    i = count() - 1;
  }
  setCurrentIndex(i);
  // Showing a stored value is not an edit; the flag is cleared last, whatever the selection above
  // did.
  SetDataChanged(false);
}

// Creates and binds the controls without any data: DatArticol has no recordset until VisPrdArtVR
// sets one, which is why the handlers test it for null before they use it.
frmPrdArtVR::frmPrdArtVR(QWidget* parent) : ElencoScheda(parent) {
  setObjectName(QStringLiteral("frmPrdArtVR"));
  setWindowTitle(QStringLiteral("Proprietà, Package, U.M."));
  ActiveBarPrc = Barra(QStringLiteral("ActiveBarPrc"), {{0, "Stampa"}, {1, "Uscita", nullptr, "Uscita (Esc)"}});
  QVBoxLayout* top = Cornice();
  DatArticol = new DataControl(this, QStringLiteral("DatArticol"));
  DatAspM = new DataControl(this, QStringLiteral("DatAspM"));
  DatMat = new DataControl(this, QStringLiteral("DatMat"));
  for (DataControl* d : {DatArticol, DatAspM, DatMat}) d->hide();
  SchedaSola(DatArticol);

  MaskEdBox46 = Casella(this, QStringLiteral("MaskEdBox46"), QStringLiteral(">&&&&"));
  MaskEdBox63 = numero(this, "MaskEdBox63", "#,##0.0000");
  MaskEdBox62 = Casella(this, QStringLiteral("MaskEdBox62"), QStringLiteral(">&&&&"));
  MaskEdBox4 = Casella(this, QStringLiteral("MaskEdBox4"), QStringLiteral(">&&&&"));
  MaskEdBox4->setToolTip(QStringLiteral("Ordini Fornitore (utilizza Peso, U.M. Peso, Tara/Sfrido)"));
  Combo1 = new ComboTesto(this, QStringLiteral("Combo1"));
  Combo2 = new ComboTesto(this, QStringLiteral("Combo2"));
  for (QComboBox* c : {static_cast<QComboBox*>(Combo1), static_cast<QComboBox*>(Combo2)})
    c->addItems({QStringLiteral("Pezzi"), QStringLiteral("Confezioni"), QStringLiteral("Misto")});
  MaskEdBox60 = numero(this, "MaskEdBox60", "#,##0.00");
  MaskEdBox61 = numero(this, "MaskEdBox61", "#,##0.00");
  for (MaskEdBox* m : {MaskEdBox60, MaskEdBox61}) m->setToolTip(QStringLiteral("Movimenta Articolo SOLO per multipli ..."));
  MaskEdBox1 = numero(this, "MaskEdBox1", "#,##0.00");
  MaskEdBox1->setToolTip(QStringLiteral("Quantità per Pacco/Confezione/..."));
  MaskEdBox2 = numero(this, "MaskEdBox2", "#,##0.00");
  MaskEdBox3 = numero(this, "MaskEdBox3", "#,##0.00");
  Check1 = new CheckBox(QStringLiteral("Escl. Calcolo Peso"), this, QStringLiteral("Check1"));
  Check1->setToolTip(QStringLiteral("(dal calcolo della distinta base)"));
  Check4 = new CheckBox(QStringLiteral("Distinta Base"), this, QStringLiteral("Check4"));
  Check2 = new CheckBox(QStringLiteral("Assieme"), this, QStringLiteral("Check2"));
  Text1 = new TextBox(this, QStringLiteral("Text1"));
  Text2 = new TextBox(this, QStringLiteral("Text2"));
  Text12 = new TextBox(this, QStringLiteral("Text12"));
  MaskEdBox39 = Casella(this, QStringLiteral("MaskEdBox39"), QStringLiteral(">&&&&&&&&"));
  MaskEdBox56 = numero(this, "MaskEdBox56", "#,##0.0000");
  MaskEdBox56->setToolTip(QStringLiteral("Peso Netto o Specifico (del materiale ...)"));
  Combo3 = new ComboTesto(this, QStringLiteral("Combo3"));
  Combo3->addItems({QStringLiteral("KG."), QStringLiteral("GR."), QStringLiteral("Q.LI"), QStringLiteral("TON.")});
  MaskEdBox55 = numero(this, "MaskEdBox55", "#,##0.0000");
  MaskEdBox5 = numero(this, "MaskEdBox5", "#,##0.0000");
  MaskEdBox58 = numero(this, "MaskEdBox58", "#,##0.00");
  MaskEdBox59 = numero(this, "MaskEdBox59", "#,##0.00");
  MaskEdBox57 = numero(this, "MaskEdBox57", "#,##0.00");
  DBCombo2 = new DataCombo(this, QStringLiteral("DBCombo2"));
  DBCombo2->setToolTip(QStringLiteral("Doppio-Click per eliminare ..."));
  DBCombo3 = new DataCombo(this, QStringLiteral("DBCombo3"));
  MaskEdBox38 = Casella(this, QStringLiteral("MaskEdBox38"), QStringLiteral(">") + QString(50, QLatin1Char('&')));
  Combo6 = new QComboBox(this);
  Combo6->setObjectName(QStringLiteral("Combo6"));
  Combo6->setToolTip(QStringLiteral("Seleziona la Descrizione in lingua, dell'Articolo"));
  Combo6->addItems({QStringLiteral("Default"), QStringLiteral("Inglese"), QStringLiteral("Francese"), QStringLiteral("Tedesco"),
                    QStringLiteral("Spagnolo")});
  Label12 = new QLabel(QStringLiteral("Garanzia/Note"), this);
  Label12->setObjectName(QStringLiteral("Label12"));
  Label5 = new QLabel(QStringLiteral("Trattamento superficiale"), this);
  Label5->setObjectName(QStringLiteral("Label5"));
  Label6 = new QLabel(QStringLiteral("Trattamento termico"), this);
  Label6->setObjectName(QStringLiteral("Label6"));

  auto* g = new QGridLayout;
  top->addLayout(g);
  // The captions hold accented letters in UTF-8, so they are decoded with fromUtf8; fromLatin1
  // would garble "Q.tà".
  auto label = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
  // r is the current grid row. The first widget of a new row advances it with ++r and the rest of
  // that row reuse it, so a widget added at the front of a row must take over the increment.
  int r = 0;
  g->addWidget(label("U.M. Acq. ...... Fatt.Moltipl. ..... U.M. Vend."), r, 0);
  g->addWidget(MaskEdBox46, r, 1);
  g->addWidget(MaskEdBox63, r, 2);
  g->addWidget(MaskEdBox62, r, 3);
  g->addWidget(label("U.M. Ordini Carico"), ++r, 0);
  g->addWidget(MaskEdBox4, r, 1);
  g->addWidget(label("Tipo Package Carico ............. Quantità Carico"), ++r, 0);
  g->addWidget(Combo1, r, 1);
  g->addWidget(MaskEdBox60, r, 2);
  g->addWidget(label("Tipo Package Scarico ............ Quantità Scarico"), ++r, 0);
  g->addWidget(Combo2, r, 1);
  g->addWidget(MaskEdBox61, r, 2);
  g->addWidget(label("Q.tà P./L."), ++r, 0);
  g->addWidget(MaskEdBox1, r, 1);
  g->addWidget(label("Min. fatturabile"), r, 2);
  g->addWidget(MaskEdBox2, r, 3);
  g->addWidget(label("Min. Q.tà fatturabile"), ++r, 0);
  g->addWidget(MaskEdBox3, r, 1);
  g->addWidget(Check1, r, 2);
  g->addWidget(Check4, ++r, 0);
  g->addWidget(Check2, r, 1);
  g->addWidget(Label5, ++r, 0);
  g->addWidget(Text1, r, 1, 1, 3);
  g->addWidget(Label6, ++r, 0);
  g->addWidget(Text2, r, 1, 1, 3);
  g->addWidget(Label12, ++r, 0);
  g->addWidget(Text12, r, 1, 1, 3);
  g->addWidget(label("Ubicazione"), ++r, 0);
  g->addWidget(MaskEdBox39, r, 1);
  g->addWidget(label("Peso Netto / U.M. Peso"), ++r, 0);
  g->addWidget(MaskEdBox56, r, 1);
  g->addWidget(Combo3, r, 2);
  g->addWidget(label("Tara/Sfrido"), ++r, 0);
  g->addWidget(MaskEdBox55, r, 1);
  g->addWidget(label("Peso lordo"), r, 2);
  g->addWidget(MaskEdBox5, r, 3);
  g->addWidget(label("Altezza / Larghezza / Profondità"), ++r, 0);
  g->addWidget(MaskEdBox58, r, 1);
  g->addWidget(MaskEdBox59, r, 2);
  g->addWidget(MaskEdBox57, r, 3);
  g->addWidget(label("Aspetto Merce"), ++r, 0);
  g->addWidget(DBCombo2, r, 1);
  g->addWidget(label("Materiale"), r, 2);
  g->addWidget(DBCombo3, r, 3);
  g->addWidget(label("Descrizione in lingua"), ++r, 0);
  g->addWidget(Combo6, r, 1);
  g->addWidget(MaskEdBox38, ++r, 0, 1, 4);

  // Pairs controls with the columns of the article row. The controls are of several classes, so
  // the table holds them by their common BoundControl base.
  const struct {
    BoundControl* c;
    const char* field;
  } bound[] = {{MaskEdBox46, "UNITA_MIS1"}, {MaskEdBox63, "FATTMOLTP"}, {MaskEdBox62, "UNITA_MIS2"}, {MaskEdBox4, "UNITA_MIS0"},
               {Combo1, "TIPOPACKC"},       {MaskEdBox60, "QTAPACKC"},  {Combo2, "TIPOPACKS"},      {MaskEdBox61, "QTAPACKS"},
               {MaskEdBox1, "QTAPL"},       {MaskEdBox2, "MINFATT"},    {MaskEdBox3, "MINFATTQTA"},     {Check1, "ESCLCALCPES"},
               {Check4, "DIST"},            {Check2, "ASSIEME"},        {Text1, "TRATT_SUP"},           {Text2, "TRATT_TER"},
               {Text12, "GARANZIA"},        {MaskEdBox39, "UBICAZ"},    {MaskEdBox56, "PESONETTO"},     {Combo3, "UNITA_MISP"},
               {MaskEdBox55, "TARA"},       {MaskEdBox5, "PESOLORDO"},  {MaskEdBox58, "ALTEZZA"},       {MaskEdBox59, "LARGHEZZA"},
               {MaskEdBox57, "PROFONDITA"}, {DBCombo2, "CODICE_MER"},   {MaskEdBox38, "DESCRIZION"}};
  for (const auto& c : bound) {
    c.c->SetDataSource(DatArticol, QLatin1String(c.field));
    // A cross cast: BoundControl is not itself a widget, but every control in the table derives
    // from both, so dynamic_cast finds the QWidget side at run time. A control added here must be
    // a widget as well, or Campo() would get null.
    Campo(dynamic_cast<QWidget*>(c.c));
  }
  DBCombo3->SetDataSource(DatArticol, QStringLiteral("CODICE_MAT"));
  // The lists of these two combos come from data controls of their own; the chosen codes still go
  // to CODICE_MER and CODICE_MAT of the article row.
  DBCombo2->SetRowSource(DatAspM, QStringLiteral("TIPO"), QStringLiteral("CODICE_MER"));
  DBCombo3->SetRowSource(DatMat, QStringLiteral("XXX"), QStringLiteral("CODICE"));
  for (DataCombo* c : {DBCombo2, DBCombo3})
    connect(c, &DataCombo::Click, this, [this, c](int i) {
      RegistraCampo(DatArticol, c);
      c->MoveRowSourceTo(i);
    });
  // Double-click removes the appearance after a confirmation. The value 0 is written straight to
  // the recordset, past the control, so the combo has to be told separately to show it. Nothing
  // happens without a record, on a disabled combo or when it is already empty.
  connect(DBCombo2, &DataCombo::DoubleClick, this, [this] {
    const auto& rs = DatArticol->Recordset();
    if (!rs || !DBCombo2->isEnabled() || DBCombo2->Text().isEmpty()) return;
    if (MsgBox(DizionMsg(230), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
    rs->SetValue(QStringLiteral("CODICE_MER"), 0);
    DBCombo2->ShowValue(0);
  });
  // A choice in a list is stored at once, without waiting for the focus to leave the combo.
  for (ComboTesto* c : {Combo1, Combo2, Combo3})
    connect(c, QOverload<int>::of(&QComboBox::activated), this, [this, c] { RegistraCampo(DatArticol, c); });
  connect(Check1, &QCheckBox::clicked, this, [this] { RegistraCampo(DatArticol, Check1); });
  // These two flags go through Elab_Check42 because unticking them can be refused; Check1 has no
  // such condition and is stored directly.
  connect(Check4, &QCheckBox::clicked, this, [this] { Elab_Check42(Check4, QStringLiteral("DIST")); });
  connect(Check2, &QCheckBox::clicked, this, [this] { Elab_Check42(Check2, QStringLiteral("ASSIEME")); });
  connect(Combo6, QOverload<int>::of(&QComboBox::activated), this, &frmPrdArtVR::Combo6_Click);
}

// The boxes that Lascia checks with VrfNum before storing. A numeric box left out of this list
// would be stored without that check. MaskEdBox63 belongs here too, though Lascia gives it a rule
// of its own.
QList<MaskEdBox*> frmPrdArtVR::Numeri() const {
  return {MaskEdBox63, MaskEdBox60, MaskEdBox61, MaskEdBox1, MaskEdBox2, MaskEdBox3, MaskEdBox56, MaskEdBox55, MaskEdBox5,
          MaskEdBox58, MaskEdBox59, MaskEdBox57};
}

// Also 0 when the recordset is closed, empty or past its last row; these tests come first because
// Value() needs a current row. The result is the key under which translations are read and saved.
long frmPrdArtVR::Numero() const {
  const auto& rs = DatArticol->Recordset();
  return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() ? long(rs->Value(QStringLiteral("NUMERO")).toLongLong()) : 0;
}

// Runs when the window is shown, so the record and the enabled state must be set before.
// MaskEdBox46 stands for "this window may edit": the read-only pass in VisPrdArtVR disables it.
void frmPrdArtVR::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ErrSection s(QStringLiteral("Sect. Form_Activate()"));
  s.run([&] {
    const auto& rs = DatArticol->Recordset();
    if (!rs || !rs->IsOpen() || rs->RecordCount() == 0) return 0;
    // An article made by a bill of materials has no purchase-to-sale multiplier.
    if (rs->Value(QStringLiteral("DIST")).toInt() != 0) {
      // The record is written only if the window may edit and the value is not 0 already. With
      // DIST = 1 and FATTMOLTP = 2.5 an editable window stores 0.0; a read-only one shows 0 and
      // leaves the row alone.
      if (MaskEdBox46->isEnabled() && rs->Value(QStringLiteral("FATTMOLTP")).toDouble() != 0)
        rs->SetValue(QStringLiteral("FATTMOLTP"), 0.0);
      MaskEdBox63->ShowValue(0.0);
      MaskEdBox63->setEnabled(false);
    } else {
      // Follows MaskEdBox46 instead of enabling outright, otherwise a read-only window would get
      // one editable box.
      MaskEdBox63->setEnabled(MaskEdBox46->isEnabled());
    }
    return 0;
  });
}

// Switches MaskEdBox38 between the article's own description and a translation. An empty code from
// CodiceLingua means the own description; choosing what is already shown does nothing, so text
// being edited is not reloaded.
void frmPrdArtVR::Combo6_Click(int index) {
  ErrSection s(QStringLiteral("Sect. Combo6_Click()"));
  s.run([&] {
    if (index < 0) return 0;
    const QString lingua = CodiceLingua(index);
    if (lingua == lingua_) return 0;
    if (!lingua.isEmpty()) {
      // The description in that language, on its own row.
      RegistraCampo(DatArticol, MaskEdBox38);
      // Unbound before the translation is put in, so that the new text no longer belongs to
      // DESCRIZION and cannot overwrite it.
      MaskEdBox38->SetDataSource(nullptr, QString());
      lingua_ = lingua;
      MaskEdBox38->setText(DescrizioneLingua(*Catalogo::Articoli().connessione(), Numero(), lingua));
      // The loaded text is not an edit: with the flag clear, leaving the box untouched saves
      // nothing.
      MaskEdBox38->SetDataChanged(false);
      // Enabled before setFocus() below, since a disabled widget cannot take the focus. In a
      // read-only window the translation would stay display only.
      MaskEdBox38->setEnabled(Editabile);
      MaskEdBox38->selectAll();
      MaskEdBox38->setFocus();
    } else {
      // Back to the own description: the language is cleared, the box is bound again and
      // RefreshBound() brings the column's text back. The box is then disabled, as only
      // translations are typed here.
      lingua_.clear();
      MaskEdBox38->SetDataSource(DatArticol, QStringLiteral("DESCRIZION"));
      DatArticol->RefreshBound();
      MaskEdBox38->setEnabled(false);
    }
    return 0;
  });
}

// Acts only while a translation is shown and has been edited; the own description is left to
// Lascia.
void frmPrdArtVR::MaskEdBox38_LostFocus() {
  if (lingua_.isEmpty() || !MaskEdBox38->DataChanged()) return;
  ErrSection s(QStringLiteral("Sect. ElabDescrLing()"));
  s.run([&] {
    VrfApici(*MaskEdBox38);
    // The text is read after VrfApici has handled the box, so what is saved is its result, without
    // outer blanks.
    SalvaDescrizioneLingua(*Catalogo::Articoli().connessione(), Numero(), lingua_, MaskEdBox38->text().trimmed());
    // Cleared only after the save: if that throws, the text still counts as edited and the next
    // exit from the box tries again.
    MaskEdBox38->SetDataChanged(false);
    return 0;
  });
}

void frmPrdArtVR::Elab_Check42(CheckBox* box, const QString& column) {
  ErrSection s(QStringLiteral("Sect. Elab_Check42()"));
  s.run([&] {
    const auto& rs = DatArticol->Recordset();
    if (!rs || !isVisible()) return 0;
    // At this point the box holds the new state and the record the old one. Unticking DIST gives
    // Value() 0 against a stored 1, so the bill of materials is looked up by CODICE; if there is
    // one, the box goes back to 1 and the record is not touched. Ticking skips the lookup.
    if (box->Value() == 0 && rs->Value(column).toInt() != 0) {
      if (HaDistintaBase(*Catalogo::Articoli().connessione(), rs->Value(QStringLiteral("CODICE")).toString())) {
        MsgBox(DizionMsg(184) + QStringLiteral("\n\n[") + DizionMsg(1296) + QLatin1Char(']'), vbInformation, kMorvo);
        box->SetValue(1);
        box->SetDataChanged(false);
        return 0;
      }
    }
    RegistraCampo(DatArticol, box);
    return 0;
  });
}

// Returns true when the focus may leave the field, false when the value was refused and the focus
// has been put back. Everything that is not an edited number box is stored without a check.
bool frmPrdArtVR::Lascia(QWidget* field) {
  if (field == MaskEdBox38) {
    MaskEdBox38_LostFocus();
    // The translation has been dealt with already; going on would hand it to RegistraCampo for the
    // article row.
    if (!lingua_.isEmpty()) return true;
  }
  auto* m = qobject_cast<MaskEdBox*>(field);
  const auto& rs = DatArticol->Recordset();
  if (!m || !Numeri().contains(m) || !m->DataChanged() || !rs) {
    if (field) RegistraCampo(DatArticol, field);
    return true;
  }
  bool ok = true;
  ErrSection s(QStringLiteral("Sect. LostFocus()"));
  s.run([&] {
    // The multiplier has a stricter rule than the other numbers. Typing 0 shows message 155, puts
    // 1 in the box and in the record, and still reports a refusal, so that the user stays on the
    // box and sees the replaced value selected.
    if (m == MaskEdBox63) {
      if (VrfNum(*m, 1) != 0) {
        ok = false;
        return 0;
      }
      if (NumeroMostrato(m->text()) == 0) {
        // A multiplier of 0 means nothing: it becomes 1.
        MsgBox(DizionMsg(155), vbInformation, kMorvo);
        m->setText(QStringLiteral("1"));
        // The 1 was set by code, not typed, so the box is marked as edited by hand before it is
        // stored.
        m->SetDataChanged(true);
        RegistraCampo(DatArticol, m);
        m->selectAll();
        ok = false;
        return 0;
      }
    } else if (VrfNum(*m, 0) != 0) {
      ok = false;
      return 0;
    }
    RegistraCampo(DatArticol, m);
    return 0;
  });
  // Done after the section has ended, so that both kinds of refusal, a bad number and the replaced
  // 0, end in the same way.
  if (!ok) m->setFocus();
  return ok;
}

void frmPrdArtVR::ToolClick(Tool* tool) {
  if (tool->Name() == QLatin1String("Stampa")) {
    StampaFinestra();
  } else if (tool->Name() == QLatin1String("Uscita")) {
    Esci();
  }
}

// Leaving obeys the state of the Uscita tool, which eventFilter switches off while MaskEdBox38 has
// the focus.
void frmPrdArtVR::Esci() {
  if (Strumento("Uscita")->Enabled()) close();
}

bool frmPrdArtVR::eventFilter(QObject* o, QEvent* e) {
  // Uscita is off from the moment the description gets the focus until it loses it, so the window
  // is not left from the tool with a translation still being typed. The event itself goes on to
  // the base class.
  if (o == MaskEdBox38 && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
    Strumento("Uscita")->SetEnabled(e->type() == QEvent::FocusOut);
  return ElencoScheda::eventFilter(o, e);
}

// With the focus in the description a first request to close only moves the focus on and is
// refused; the next one finds the focus elsewhere and closes.
bool frmPrdArtVR::PuoChiudere() {
  if (focusWidget() == MaskEdBox38 && MaskEdBox38->isEnabled()) {
    // The description being typed is stored first, as the Tab that leaves the box does.
    focusNextChild();
    return false;
  }
  return true;
}

// Takes over the window: w is deleted at the end on every path, so the caller must not use it
// afterwards. A return of -1 inside the section skips the showing, but the unlocking and closing
// below it still run.
void VisPrdArtVR(frmPrdArtVR* w, std::shared_ptr<db::Recordset> record, long numero, bool editable) {
  QPointer<frmPrdArtVR> form(w);
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> own;
  bool lock = false;
  ErrSection s(QStringLiteral("Sect. Form_Initialize()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->setWindowTitle(DizionMsg(1301));
    // A configured caption replaces the one from the constructor; a blank setting keeps it.
    if (!CnfGaranzNote.trimmed().isEmpty()) w->Label12->setText(CnfGaranzNote.trimmed());
    if (!CnfTrattSup.trimmed().isEmpty()) w->Label5->setText(CnfTrattSup.trimmed());
    if (!CnfTrattTer.trimmed().isEmpty()) w->Label6->setText(CnfTrattTer.trimmed());
    // With a record from the caller, own and cn stay null, so nothing is unlocked or closed at the
    // end: that record remains the caller's business.
    if (!record) {
      // The article's own row, locked while an editable window shows it.
      cn = std::make_shared<db::Connection>();
      cn->open(Catalogo::Articoli().info());
      const CondizioneSql sql = RigaArticolo(numero);
      if (editable) {
        if (BlockRdAdoXX(cn, own, sql, lock) != 0) return -1;
      } else {
        own = std::make_shared<db::Recordset>();
        own->OpenParams(sql.sql, sql.params, cn);
      }
      if (own->RecordCount() == 0) {
        // The hourglass is taken away before the message, which waits for the user.
        SetMousePointer(vbDefault);
        MsgBox(DizionMsg(253), vbInformation, kMorvo);
        return -1;
      }
      record = own;
    }
    DizionCmbBx(150, 1, w->Combo3, false);
    DizionCmbBx(91, 1, w->Combo6, false);
    // Sets the list to the article's own description, matching the empty lingua_. setCurrentIndex
    // does not emit activated, so Combo6_Click does not run.
    w->Combo6->setCurrentIndex(0);
    DizionCmbBx(155, 1, w->Combo1, false);
    DizionCmbBx(155, 1, w->Combo2, false);
    w->Check4->setToolTip(DizionMsg(record->Value(QStringLiteral("ASSIEME")).toInt() != 0 ? 1296 : 1295));
    QString varie = Catalogo::Varie().percorso();
    CondizioneSql s1 = AspettiMerce(), s2 = Materiali();
    std::shared_ptr<db::Connection> cv;
    std::shared_ptr<db::Recordset> r1, r2;
    // Both lists are opened through the same connection variable, one after the other; if the
    // first fails, the second is not tried and the window is not shown.
    if (ApriDBAdo(w, w->DatAspM, varie, s1.sql, cv, r1, s1.params) != 0 || ApriDBAdo(w, w->DatMat, varie, s2.sql, cv, r2, s2.params) != 0)
      return -1;
    // The article row comes after the two lists, because DBCombo2 and DBCombo3 show its codes
    // through their rows.
    w->DatArticol->SetRecordset(record);
    w->Editabile = editable;
    w->MaskEdBox38->setEnabled(false);
    if (!editable) {
      // Read only: every entry control, the assembly flag too (the record is not
      // locked, so nothing of it may change).
      for (QWidget* c : w->findChildren<QWidget*>()) {
        const QString n = c->objectName();
        // Labels, data controls and the toolbar with its buttons keep their state, so a read-only
        // window can still be printed and left. Unnamed widgets are inner parts or captions and
        // are passed over.
        if (n.startsWith(QLatin1String("Label")) || n.startsWith(QLatin1String("Frame")) || n.startsWith(QLatin1String("Dat")) ||
            c->inherits("QToolBar") || c->inherits("QToolButton") || qobject_cast<QLabel*>(c) || n.isEmpty())
          continue;
        c->setEnabled(false);
      }
    }
    // A positive number means the window was not opened from the article window, which passes 0;
    // the two flags are then shown but not changed here, even when the rest is editable.
    if (numero > 0) {
      w->Check4->setEnabled(false);
      w->Check2->setEnabled(false);
    }
    w->Figure({"Stampa,Print", "Uscita,Exit"});
    w->Traduci();
    // Control comes back when the window is closed, so the lock on the row lasts as long as the
    // window is shown.
    w->MostraModale();
    return 0;
  });
  // Unlocks only if a lock was really taken, also after an error or a missing article. For numero
  // 152 the criterion is "NUMERO = 152". It comes before the connection is closed, because own
  // works on that connection.
  if (lock && own) {
    int mode = 0;
    QString criterion = QStringLiteral("NUMERO = %1").arg(numero);
    SBlockRdAdoXX(mode, *own, own, criterion, lock);
  }
  if (cn) cn->close();
  // The QPointer is null if the window has already been destroyed, and deleting null does nothing.
  delete form.data();
}
