/*
 * Builds a window at run time from a layout table and binds its fields to a record handed in by
 * the caller. CP_CP reads the layout, sets up the window from the first row, then calls CP_CP1 for
 * each usable row to place a number, text, date or check box field. Element 0 of each control
 * array is both the template and the first field of its kind; CaricaElemento appends the later
 * ones. Lascia checks and stores a field when it is left, and closing goes through the same check.
 * The window hides itself on closing and CP_CP deletes it.
 */
#include "articles/windows/frmPrdArtXX.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

#include "articles/engine/MdSatellitiArt.h"
#include "core/engine/Catalogo.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/engine/GlbArrays.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/windows/SchedaElenco.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {

// Twips per pixel at 96 dots per inch: 1440 / 96 = 15. The layout measures are in twips, Qt works
// in pixels.
constexpr int kTwips = 15;
const QString kMorvo = QStringLiteral("Morvo");

// Where the templates of the four kinds stand in the design, in twips.
struct Modello {
  int left, top;
};
// In the order number, text, date, check box, the same as field kinds 1 to 4, so the index is the
// kind less one.
constexpr Modello kModelli[] = {{120, 900}, {3120, 900}, {6120, 900}, {120, 3300}};

}  // namespace

// Creates one hidden label and box for each kind. They must exist before a layout is read, because
// CP_CP1 uses them as they are for the first field of a kind and CaricaElemento copies them for
// the others.
frmPrdArtXX::frmPrdArtXX(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPrdArtXX"));
  setWindowTitle(QStringLiteral("..."));
  ActiveBar31 = new ActiveBar(this, QStringLiteral("ActiveBar31"));
  Band* b = ActiveBar31->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Stampa"));
  b->Add(1, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  QToolBar* bar = ActiveBar31->ToolBarOf(QStringLiteral("Principale"), this);
  bar->setGeometry(0, 0, 600, 30);
  connect(ActiveBar31, &ActiveBar::ToolClick, this, &frmPrdArtXX::ToolClick);
  DatXX = new DataControl(this, QStringLiteral("DatXX"));
  DatXX->hide();
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->hide();
  auto label = [this](const char* name, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), this);
    l->setObjectName(QString::fromLatin1(name));
    l->hide();
    return l;
  };
  Label_NM << label("Label_NM", "Campo Numero");
  Label_TX << label("Label_TX", "Campo Testo");
  Label_DT << label("Label_DT", "Campo Data");
  Maskk_NM << new MaskEdBox(this, QStringLiteral("Maskk_NM"));
  Maskk_TX << new MaskEdBox(this, QStringLiteral("Maskk_TX"));
  Maskk_DT << new MaskEdBox(this, QStringLiteral("Maskk_DT"));
  Check_BL << new CheckBox(QStringLiteral("Campo Boolean"), this, QStringLiteral("Check_BL"));
  Maskk_NM[0]->setAlignment(Qt::AlignRight);
  Maskk_DT[0]->SetMask(QStringLiteral("##-##-##"));
  const QList<QWidget*> fields{Maskk_NM[0], Maskk_TX[0], Maskk_DT[0], Check_BL[0]};
  // fields is in the order of kModelli. Check boxes carry their own caption and get 2400 twips,
  // 160 pixels; the other boxes get 1500, 100 pixels.
  for (int k = 0; k < 4; ++k) {
    QWidget* f = fields[k];
    Posiziona(f, kModelli[k].left, kModelli[k].top);
    Larghezza(f, k == 3 ? 2400 : 1500);
    f->hide();
    prepara(f);
  }
  Posiziona(Label_NM[0], kModelli[0].left, kModelli[0].top - 225);
  Posiziona(Label_TX[0], kModelli[1].left, kModelli[1].top - 225);
  Posiziona(Label_DT[0], kModelli[2].left, kModelli[2].top - 225);
  for (QLabel* l : {Label_NM[0], Label_TX[0], Label_DT[0]}) Larghezza(l, 2700);
}

// The twips are kept as properties because the division drops the remainder: a Top of 500 moves
// the widget to pixel 33, while later sums still start from 500.
void frmPrdArtXX::Posiziona(QWidget* w, int left, int top) {
  w->setProperty("Left", left);
  w->setProperty("Top", top);
  w->move(left / kTwips, top / kTwips);
}

// The height is fixed at 300 twips, 20 pixels; only the width comes from the caller.
void frmPrdArtXX::Larghezza(QWidget* w, int width) {
  w->setProperty("Width", width);
  w->resize(width / kTwips, 300 / kTwips);
}

// Must be called for templates and copies alike: without the event filter a field would not be
// checked and stored when left. A check box is stored at the click as well.
void frmPrdArtXX::prepara(QWidget* field) {
  field->installEventFilter(this);
  if (auto* c = qobject_cast<CheckBox*>(field)) connect(c, &QCheckBox::clicked, this, [this, c] { RegistraCampo(DatXX, c); });
}

// Appends one more element of the given kind, 1 to 4. A label and its box are added in the same
// call, so one index finds both. Mask, alignment and object name are copied; length limits and
// format are not, since CP_CP1 sets them for each field.
void frmPrdArtXX::CaricaElemento(int kind) {
  const int k = kind - 1;
  // Copies what element 0 measures now, not the design values. If the first number field was
  // widened to 3000 twips, a later one whose layout gives no width starts at 3000 as well.
  auto copia = [&](QWidget* nuovo, QWidget* modello) {
    Posiziona(nuovo, modello->property("Left").toInt(), modello->property("Top").toInt());
    Larghezza(nuovo, modello->property("Width").toInt());
    nuovo->hide();
  };
  if (kind == 4) {
    auto* c = new CheckBox(Check_BL[0]->text(), this, QStringLiteral("Check_BL"));
    // The size before the append is the position the new element will have.
    c->setProperty("Index", Check_BL.size());
    copia(c, Check_BL[0]);
    prepara(c);
    Check_BL << c;
    return;
  }
  QVector<QLabel*>& labels = k == 0 ? Label_NM : k == 1 ? Label_TX : Label_DT;
  QVector<MaskEdBox*>& boxes = k == 0 ? Maskk_NM : k == 1 ? Maskk_TX : Maskk_DT;
  auto* l = new QLabel(labels[0]->text(), this);
  l->setObjectName(labels[0]->objectName());
  l->setProperty("Index", labels.size());
  copia(l, labels[0]);
  labels << l;
  auto* m = new MaskEdBox(this, boxes[0]->objectName());
  m->setProperty("Index", boxes.size());
  m->SetMask(boxes[0]->Mask());
  m->setAlignment(boxes[0]->alignment());
  copia(m, boxes[0]);
  prepara(m);
  boxes << m;
}

// Returns false, with the focus back on the field, when the value is refused. Check boxes, unbound
// boxes and a missing or empty record skip the checks, which need a column and its stored value.
bool frmPrdArtXX::Lascia(QWidget* field) {
  auto* m = qobject_cast<MaskEdBox*>(field);
  const auto& rs = DatXX->Recordset();
  if (!m || m->DataField().isEmpty() || !rs || !rs->IsOpen() || rs->RecordCount() == 0) {
    if (field) RegistraCampo(DatXX, field);
    return true;
  }
  bool ok = true;
  ErrSection s(QStringLiteral("Sect. LostFocus()"));
  s.run([&] {
    if (Maskk_DT.contains(m)) {
      // An empty date is accepted: ClipText() leaves out the dashes of the mask, so an untouched
      // mask counts as blank. A date that was not edited is not checked again.
      if (m->DataChanged() && !m->ClipText().trimmed().isEmpty() && !VrfData(*m, false, 0, 0)) ok = false;
    } else if (Maskk_NM.contains(m)) {
      // VrfNum also gets the value now in the record; a result other than 0 means the number is
      // refused.
      if (m->DataChanged() && VrfNum(*m, rs->Value(m->DataField())) != 0) ok = false;
    }
    // Only an accepted value reaches the record.
    if (ok) RegistraCampo(DatXX, m);
    return 0;
  });
  if (!ok) m->setFocus();
  return ok;
}

void frmPrdArtXX::ToolClick(Tool* tool) {
  if (tool->Name() == QLatin1String("Stampa")) {
    if (MsgBox(DizionMsg(118), vbYesNo | vbQuestion, kMorvo) == vbYes) StampaImmagine(this);
  } else if (tool->Name() == QLatin1String("Uscita")) {
    close();
  }
}

bool frmPrdArtXX::eventFilter(QObject* o, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(o);
  if (e->type() == QEvent::FocusIn) {
    // The selection waits for the event loop, because Qt's own handling of the focus or the mouse
    // click would otherwise undo it. Eight characters are the whole "##-##-##". With m as context
    // the call is dropped if the box is destroyed first.
    if (auto* m = qobject_cast<MaskEdBox*>(o); m && Maskk_DT.contains(m))
      QTimer::singleShot(0, m, [m] { m->setSelection(0, 8); });
  } else if (!chiusura_ && LasciaIlCampo(e)) {
    // chiusura_ is tested again inside the callback, as the window may have started to close
    // between the event and the call.
    DopoLaUscita(this, w, [this](QWidget* f) { if (!chiusura_) Lascia(f); });
  }
  return false;
}

void frmPrdArtXX::keyPressEvent(QKeyEvent* e) {
  // QDialog answers Escape with reject(), which hides the window without a close event; close()
  // goes through closeEvent, so the field being edited is checked and stored.
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmPrdArtXX::closeEvent(QCloseEvent* e) {
  // The field being edited is stored first; a refused one keeps the window.
  if (QWidget* f = focusWidget(); f && !Lascia(f)) {
    e->ignore();
    return;
  }
  // Set before hide(), which takes the focus away and would otherwise start another check of the
  // field just stored.
  chiusura_ = true;
  DatXX->CommitBound();
  // Hidden, not unloaded: the opener unloads it.
  e->ignore();
  hide();
  // Ends the modal run, after which CP_CP goes on and deletes the window.
  done(QDialog::Rejected);
}

// ---- Building the window -------------------------------------------------------------------

bool CP_CP1(frmPrdArtXX* w, int kind, int& count, int (&tops)[3], db::Recordset& layout, const int (&lefts)[3], int rowStep,
            bool editable) {
  // Places the field described by the current layout row. Returns true when it was placed and
  // false when a step failed, which makes CP_CP stop there. kind is the field kind, 1 number, 2
  // text, 3 date, 4 check box, and count is the number of fields of that kind placed so far.
  ErrSection s(QStringLiteral("Sect. CP_CP1(%1)").arg(kind));
  return s.run([&] {
           const QString column = layout.Value(QStringLiteral("NOMECAMPO")).toString().trimmed();
           const auto& rec = w->DatXX->Recordset();
           // A column the record does not have cannot be edited: error 3265, as a bound field gives.
           if (!rec || !rec->HasField(column)) rec->Fields(column);
           // The first field of a kind uses the template itself. For the third text field count is
           // 2, so a copy is appended and becomes Label_TX[2] and Maskk_TX[2].
           if (count > 0) w->CaricaElemento(kind);
           QLabel* label = nullptr;
           QWidget* field = nullptr;
           if (kind == 4) {
             CheckBox* c = w->Check_BL[count];
             c->setText(layout.Value(QStringLiteral("CAPTION")).toString());
             c->SetDataSource(w->DatXX, column);
             field = c;
           } else {
             label = (kind == 1 ? w->Label_NM : kind == 2 ? w->Label_TX : w->Label_DT)[count];
             MaskEdBox* m = (kind == 1 ? w->Maskk_NM : kind == 2 ? w->Maskk_TX : w->Maskk_DT)[count];
             label->setText(layout.Value(QStringLiteral("CAPTION")).toString());
             m->SetDataSource(w->DatXX, column);
             // MAXLUNGH limits numbers and texts in different ways; for a text 0 means no limit.
             // Dates ignore it, and FORMATO too, since their mask already fixes the form.
             const int length = layout.Value(QStringLiteral("MAXLUNGH")).toInt();
             if (kind == 1)
               m->NumberWidth = length;  // a longer number is refused when the box is left
             else if (kind == 2 && length > 0)
               m->setMaxLength(length);
             const QString format = layout.Value(QStringLiteral("FORMATO")).toString().trimmed();
             if (!format.isEmpty() && kind != 3) m->setProperty("Format", format);
             field = m;
           }
           const int width = int(layout.Value(QStringLiteral("MAXLARGH")).toDouble());
           if (width > 0) frmPrdArtXX::Larghezza(field, width);
           // The layout can switch a field off in an editable window, but cannot switch one on in
           // a read-only window.
           field->setEnabled(layout.Value(QStringLiteral("ONOFF")).toInt() != 0 && editable);
           PostoCampo posto;
           // tops is shared by all the kinds and carries over from row to row, so the order of the
           // layout rows matters. If no place is found, the field stays where its template or copy
           // was put.
           if (PostoCampoPers(layout.Value(QStringLiteral("COLXX")).toInt(), tops, lefts, rowStep, posto))
             frmPrdArtXX::Posiziona(field, posto.left, posto.top);
           if (label) {
             // Worked out from the field's final place, in twips: a field at Top 500 has its label
             // at 275, pixel 18.
             frmPrdArtXX::Posiziona(label, field->property("Left").toInt(), field->property("Top").toInt() - 225);
             label->show();
           }
           field->show();
           ++count;
           return 0;
         }) == 0;
}

// Here kind selects a layout, not a field type as in CP_CP1. The record is shared with the caller
// and outlives the window.
void CP_CP(int kind, std::shared_ptr<db::Recordset> record, const QString& caption, bool editable) {
  QPointer<frmPrdArtXX> w;
  std::shared_ptr<db::Connection> cn;
  ErrSection s(QStringLiteral("Sect. CP_CP()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    std::shared_ptr<db::Recordset> layout;
    const CondizioneSql campi = LayoutCampiPersonali(kind);
    QString path = Catalogo::XImpostaz().percorso(), sql = campi.sql;
    if (ApriDBAdo(nullptr, nullptr, path, sql, cn, layout, campi.params) != 0) return -1;
    // Without layout rows there is no window to build: message 610 is shown and w stays null for
    // the clean-up at the end.
    if (layout->RecordCount() == 0) {
      SetMousePointer(vbDefault);
      MsgBox(DizionMsg(610), vbInformation, kMorvo);
      return 0;
    }
    w = new frmPrdArtXX(QApplication::activeWindow());
    // The first row serves twice: its window columns give title, size, picture and column
    // positions, and the loop below starts from the same row for the first field.
    layout->MoveFirst();
    const QVariant title = layout->Value(QStringLiteral("WINCAPTION"));
    // Only a null title falls back to the caller's caption; an empty one is used as it is.
    w->setWindowTitle(title.isNull() ? caption : title.toString());
    const int width = int(layout->Value(QStringLiteral("WINXX")).toDouble()), height = int(layout->Value(QStringLiteral("WINYY")).toDouble());
    // Both measures must be given. 9000 by 6000 twips become 600 by 400 pixels; otherwise the
    // default size stays.
    if (width > 0 && height > 0) w->resize(width / 15, height / 15);
    const QString image = layout->Value(QStringLiteral("IMG_FILE")).toString().trimmed();
    if (!image.isEmpty()) {
      // A path below the program's drive.
      const QString local = sys::LocalPath(UnitPrg + QLatin1Char(':') + image);
      // A picture that cannot be found is left out without a message, and Image1 stays hidden.
      if (!local.isEmpty() && QFile::exists(local)) {
        w->Image1->setPixmap(QPixmap(local));
        w->Image1->adjustSize();
        frmPrdArtXX::Posiziona(w->Image1, int(layout->Value(QStringLiteral("IMG_XX")).toDouble()),
                               int(layout->Value(QStringLiteral("IMG_YY")).toDouble()));
        w->Image1->show();
      }
    }
    const int step = layout->Value(QStringLiteral("SETROWX")).toInt();
    const int lefts[3] = {layout->Value(QStringLiteral("SETCOL1")).toInt(), layout->Value(QStringLiteral("SETCOL2")).toInt(),
                          layout->Value(QStringLiteral("SETCOL3")).toInt()};
    int tops[3] = {500, 500, 500};
    // Indexed by field kind; element 0 is unused, because rows of kind 0 are skipped.
    int counts[5] = {0, 0, 0, 0, 0};
    // The record first: each field is bound as it is placed.
    w->DatXX->SetRecordset(record);
    for (; !layout->Eof(); layout->MoveNext()) {
      // The kind follows from the column name alone; a name that gives 0 is passed over and the
      // layout goes on.
      const int k = TipoCampoPers(layout->Value(QStringLiteral("NOMECAMPO")).toString());
      if (k == 0) continue;
      // A field that cannot be placed ends the layout; those placed so far stay.
      if (!CP_CP1(w, k, counts[k], tops, *layout, lefts, step, editable)) break;
    }
    // One refresh after the last field, so that every field placed shows its value from the
    // record.
    w->DatXX->RefreshBound();
    // Direct children are enough, since Qt disables the inner parts together with their parent.
    // Labels and the toolbar stay enabled, so the window can still be left.
    if (!editable)
      for (QWidget* c : w->findChildren<QWidget*>())
        if (!qobject_cast<QLabel*>(c) && !qobject_cast<QToolBar*>(c) && !c->inherits("QToolButton") && c->parent() == w)
          c->setEnabled(false);
    QStringList l = EmptyTexts(10);
    l[0] = QStringLiteral("Stampa,Print");
    l[1] = QStringLiteral("Uscita,Exit");
    int set = 0;
    if (Zero()) ActBarIco(*w->ActiveBar31, QString(), l, set);
    // The guard above lasts until the section ends, after the window has closed, so the normal
    // pointer is restored by hand before the user gets the window.
    SetMousePointer(vbDefault);
    ShowModal(w);
    return 0;
  });
  SetMousePointer(vbDefault);
  if (cn) cn->close();
  // Needed because closing only hides the window. Deleting a null pointer does nothing, which
  // covers the paths that built no window.
  delete w.data();
}
