/*
 * Binds the identification fields of one article row to edit boxes, two combos and a check box,
 * and shows them as a modal card. The constructor builds and binds the controls to DatArticol
 * while it still has no record; VisProdArtDis then loads the sub-category list, attaches the
 * article row, disables the fields if needed, translates the captions and runs the card. Edits go
 * straight into the recordset behind DatArticol, whether the caller's or one opened here. Once the
 * modal loop ends, the opener releases its own lock, closes its own connection and deletes the
 * window.
 */
#include "engineering/windows/frmProdArtDis.h"

#include <QGridLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "articles/engine/MdArticoli.h"
#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdGlossario.h"
#include "engineering/engine/MdDistinte.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");

QLabel* etichetta(QWidget* parent, const char* name, const char* text) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}
}  // namespace

frmProdArtDis::frmProdArtDis(QWidget* parent) : ElencoScheda(parent) {
  setObjectName(QStringLiteral("frmProdArtDis"));
  setWindowTitle(QStringLiteral("Scheda Disegno"));
  ActiveBar31 = Barra(QStringLiteral("ActiveBar31"), {{0, "Stampa", "Print"}, {1, "Uscita", "Exit", "Uscita (Esc)"}});
  QVBoxLayout* top = Cornice();
  DatArticol = new DataControl(this, QStringLiteral("DatArticol"));
  DatCateg = new DataControl(this, QStringLiteral("DatCateg"));
  DatArticol->hide();
  DatCateg->hide();
  SchedaSola(DatArticol);

  MaskEdBox1 = Casella(this, QStringLiteral("MaskEdBox1"), Lettere(15));
  MaskEdBox2 = Casella(this, QStringLiteral("MaskEdBox2"), Lettere(5));
  MaskEdBox3 = Casella(this, QStringLiteral("MaskEdBox3"), Lettere(5));
  MaskEdBox4 = Casella(this, QStringLiteral("MaskEdBox4"), Lettere(2), QStringLiteral("(Revisione A, B, C ...)"));
  MaskEdBox5 = Casella(this, QStringLiteral("MaskEdBox5"), Lettere(2), QStringLiteral("(Normale, Pericolosa, ...)"));
  DBCombo1 = new DataCombo(this, QStringLiteral("DBCombo1"));
  DBCombo2 = new DataCombo(this, QStringLiteral("DBCombo2"));
  for (DataCombo* c : {DBCombo1, DBCombo2}) c->setToolTip(QStringLiteral("Doppio-Click per eliminare ..."));
  Check1 = new CheckBox(QStringLiteral("Pezzo di ricambio"), this, QStringLiteral("Check1"));
  MaskEdBox6 = Casella(this, QStringLiteral("MaskEdBox6"), Lettere(21));
  MaskEdBox7 = Casella(this, QStringLiteral("MaskEdBox7"), Lettere(21));
  Label1 = etichetta(this, "Label1", "Codice Disegno, Speciale, Variante");
  Label2 = etichetta(this, "Label2", "Revisione            Natura Merce");
  Label3 = etichetta(this, "Label3", "Sottocategorie");
  Label4 = etichetta(this, "Label4", "Codice Materia Prima (Tecn. 4.0)");
  auto* g = new QGridLayout;
  top->addLayout(g);
  g->addWidget(Label1, 0, 0, 1, 3);
  g->addWidget(MaskEdBox1, 1, 0);
  g->addWidget(MaskEdBox2, 1, 1);
  g->addWidget(MaskEdBox3, 1, 2);
  g->addWidget(Label2, 2, 0, 1, 3);
  g->addWidget(MaskEdBox4, 3, 0);
  g->addWidget(MaskEdBox5, 3, 1);
  g->addWidget(Label3, 4, 0, 1, 3);
  g->addWidget(DBCombo1, 5, 0, 1, 2);
  g->addWidget(DBCombo2, 6, 0, 1, 2);
  g->addWidget(Check1, 7, 0, 1, 3);
  g->addWidget(Label4, 8, 0, 1, 3);
  g->addWidget(MaskEdBox6, 9, 0, 1, 2);
  g->addWidget(MaskEdBox7, 10, 0, 1, 2);

  const struct {
    BoundControl* c;
    const char* field;
  } bound[] = {{MaskEdBox1, "CODDS"},        {MaskEdBox2, "CODDSSP"},     {MaskEdBox3, "CODDSVR"}, {MaskEdBox4, "REVV"},
               {MaskEdBox5, "NATMER"},       {DBCombo1, "CODICE_CATT1"},  {DBCombo2, "CODICE_CATT2"}, {Check1, "CODSPARE"},
               {MaskEdBox6, "CODMP"},        {MaskEdBox7, "CODMP1"}};
  // The table holds BoundControl pointers while Campo wants a widget, so the dynamic_cast crosses
  // to the QWidget side of the same object.
  for (const auto& c : bound) {
    c.c->SetDataSource(DatArticol, QLatin1String(c.field));
    Campo(dynamic_cast<QWidget*>(c.c));
  }
  // Both combos read their rows from the one DatCateg, so its current row belongs to whichever
  // combo moved it last; sottocategoria() therefore repositions it before it stores a choice.
  for (DataCombo* c : {DBCombo1, DBCombo2}) {
    c->SetRowSource(DatCateg, QStringLiteral("XXX"), QStringLiteral("CODICE"));
    connect(c, &DataCombo::Click, this, [this, c](int i) { sottocategoria(c, i); });
    connect(c, &DataCombo::DoubleClick, this, [this, c] { azzera(c); });
  }
  // clicked comes from the user's action and not from setChecked(), so showing a row does not
  // write the flag back into it.
  connect(Check1, &QCheckBox::clicked, this, [this] { RegistraCampo(DatArticol, Check1); });
  for (DataControl* d : {DatArticol, DatCateg})
    connect(d, &DataControl::Error, this, [](int n, const QString& text) {
      if (n != 383) VisErrDati(n, text);
    });
}

// Qt sends a show event at each showing; attivata_ lets the captions be set once. This runs after
// the opener's Traduci(), so the configured captions replace the translated ones.
void frmProdArtDis::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (attivata_) return;
  attivata_ = true;
  const QString d = CnfDrawingCodes.trimmed();
  if (!d.isEmpty()) {
    // The company's own caption of the drawing codes; a last "2" shows two of them.
    Label1->setText(d.left(d.size() - 2));
    // The test reads the whole text, the label the text less its last two characters: "Disegno 2"
    // gives the caption "Disegno" and hides the third code box.
    if (d.endsWith(QLatin1Char('2'))) MaskEdBox3->hide();
  }
  if (!CnfCodMatPri.trimmed().isEmpty()) Label4->setText(CnfCodMatPri.trimmed());
}

void frmProdArtDis::sottocategoria(DataCombo* c, int index) {
  const auto& rs = DatArticol->Recordset();
  if (!rs || !c->isEnabled()) return;
  c->MoveRowSourceTo(index);
  RegistraCampo(DatArticol, c);
}

// Clears a sub-category after a confirmation. The field gets 0, not null, and since the value goes
// directly into the recordset, ShowValue(0) brings the combo into line with it.
void frmProdArtDis::azzera(DataCombo* c) {
  const auto& rs = DatArticol->Recordset();
  if (!rs || !c->isEnabled() || c->Text().isEmpty()) return;
  if (MsgBox(DizionMsg(180), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  rs->SetValue(c->DataField(), 0);
  c->ShowValue(0);
}

void frmProdArtDis::ToolClick(Tool* tool) {
  if (tool->Name() == QLatin1String("Stampa"))
    StampaFinestra(118);
  else if (tool->Name() == QLatin1String("Uscita"))
    Esci();
}

// The section's early returns leave only the lambda, so the release of the lock, the closing and
// the delete below it still run. With a caller's row, cn and own stay null and lock stays false,
// which skips the first two.
void VisProdArtDis(frmProdArtDis* w, std::shared_ptr<db::Recordset> articolo, long numero, int editable) {
  QPointer<frmProdArtDis> form(w);
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> own;
  bool lock = false;
  ErrSection s(QStringLiteral("Sect. VisProdArtDis()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->setWindowTitle(DizionMsg(1584) + QStringLiteral(", ..."));
    if (!articolo) {
      cn = std::make_shared<db::Connection>();
      cn->open(Catalogo::Articoli().info());
      const CondizioneSql sql = RigaArticolo(numero);
      if (editable == -1) {
        // The article's own row, locked while the card shows it for editing.
        if (BlockRdAdoXX(cn, own, sql, lock) != 0) return -1;
      } else {
        own = std::make_shared<db::Recordset>();
        own->OpenParams(sql.sql, sql.params, cn);
      }
      if (own->RecordCount() == 0) {
        // The hourglass guard is still alive here, so the normal pointer is put back before the
        // message waits for the user.
        SetMousePointer(vbDefault);
        MsgBox(DizionMsg(253), vbInformation, kMorvo);
        return -1;
      }
      articolo = own;
    }
    QString varie = Catalogo::Varie().percorso();
    const CondizioneSql c = distinte::SottoCategorie();
    QString sql = c.sql;
    std::shared_ptr<db::Connection> cv;
    std::shared_ptr<db::Recordset> rc;
    // The sub-categories are loaded before the article row is attached, so the combos have their
    // list by the time they get a value to show.
    if (ApriDBAdo(w, w->DatCateg, varie, sql, cv, rc, c.params) != 0) return -1;
    w->DatArticol->SetRecordset(articolo);
    // Read only means disabled fields: sottocategoria() and azzera() test isEnabled() as well.
    // Toolbars and their buttons are passed over so that "Stampa" and "Uscita" still work.
    if (editable != -1) {
      for (QWidget* x : w->findChildren<QWidget*>()) {
        const QString n = x->objectName();
        if (n.startsWith(QLatin1String("Label")) || n.startsWith(QLatin1String("Dat")) || x->inherits("QToolBar") ||
            x->inherits("QToolButton") || qobject_cast<QLabel*>(x) || n.isEmpty())
          continue;
        x->setEnabled(false);
      }
    }
    w->Figure({"Stampa,Print", "Uscita,Exit"});
    w->Traduci();
    DizionGlossario(w, {9903, 9938});
    w->MostraModale();
    return 0;
  });
  // The lock is given back while cn is still open; closing the connection comes after.
  if (lock && own) {
    int mode = 0;
    QString criterion = QStringLiteral("NUMERO = %1").arg(numero);
    SBlockRdAdoXX(mode, *own, own, criterion, lock);
  }
  if (cn) cn->close();
  // The QPointer is null if the window was already destroyed, and deleting null does nothing.
  // After this call the caller's w must not be used again.
  delete form.data();
}
