/*
 * Puts the user's language on windows, tool bars and coded-value lists from dictionary rows, and
 * wraps the engine's look-ups so that a MorvoError ends in a message box instead of reaching the
 * window. DizAperto is the shared switch: DizionForm, DizionCmbBx and DizionMemo return at once
 * while it is down, so the dictionary has to be opened first. A window's rows pass from
 * RigheFinestra through controllo, which finds the control by name, to traduci, which picks the
 * property by the name's prefix. DizionTraduz works likewise on the main bar, addressing tools by
 * band and identifier.
 */
#include "core/windows/MdDizForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTranslator>
#include <QTreeWidget>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdTraduzioni.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Log.h"

using namespace morvo;
using db::Recordset;

namespace {

bool italiano() { return dizionario::Italiano(); }
bool blank(const QVariant& v) { return dizionario::Vuoto(v); }

// Run-time errors of the window translation, numbered as the windows know them.
constexpr int32_t kObjectNotSet = 91;
constexpr int32_t kInvalidNull = 94;
constexpr int32_t kNoSuchProperty = 438;
constexpr int32_t kControlNotFound = 730;

// The function lives in a local static, built at first use, so a registration made during another
// unit's static initialisation still finds it constructed.
DocNoteFn& docNote() {
  static DocNoteFn fn;
  return fn;
}

// The hourglass while a translation works, when the pointer was the arrow.
class Clessidra {
 public:
  // Remembers whether this object set the hourglass. A nested instance finds the pointer already
  // changed, leaves it alone, and so does not bring the arrow back while the outer work goes on.
  Clessidra() : set_(MousePointer() == vbDefault) {
    if (set_) SetMousePointer(vbHourglass);
  }
  ~Clessidra() {
    if (set_) SetMousePointer(vbDefault);
  }
  Clessidra(const Clessidra&) = delete;
  Clessidra& operator=(const Clessidra&) = delete;

 private:
  bool set_;
};

[[noreturn]] void noProperty(const QString& control) {
  throw MorvoError(kNoSuchProperty, QStringLiteral("DizionForm"),
                   QStringLiteral("Object doesn't support this property or method (%1)").arg(control));
}

[[noreturn]] void badIndex(const QString& control, int i) {
  throw MorvoError(ERR_SUBSCRIPT, QStringLiteral("DizionForm"),
                   ErrorText(ERR_SUBSCRIPT) + QStringLiteral(" (%1: %2)").arg(control).arg(i));
}

// A null RIF1 must be refused here: toInt would turn it into 0 and the text would land on the
// first tab or column.
int indice(const QVariant& rif1, const QString& control) {
  if (rif1.isNull())
    throw MorvoError(kInvalidNull, QStringLiteral("DizionForm"), QStringLiteral("Invalid use of Null (%1: RIF1)").arg(control));
  return rif1.toInt();
}

// The window's control of that name: a widget or a tool bar, the name compared as the
// designs compare it, without regard to case.
QObject* controllo(QWidget* window, const QString& name) {
  const bool bar = name.startsWith(QLatin1String("ActiveBar"), Qt::CaseInsensitive);
  if (bar)
    if (auto* b = window->findChild<ActiveBar*>(name)) return b;
  // Exact names are tried first. The sweep over all the children, ignoring case, runs when both
  // exact look-ups fail, so of two names that differ in case alone the exact one wins.
  if (auto* w = window->findChild<QWidget*>(name)) return w;
  if (auto* b = window->findChild<ActiveBar*>(name)) return b;
  if (!name.isEmpty())
    for (QObject* o : window->findChildren<QObject*>())
      if ((o->isWidgetType() || qobject_cast<ActiveBar*>(o)) && o->objectName().compare(name, Qt::CaseInsensitive) == 0)
        return o;
  throw MorvoError(kControlNotFound, QStringLiteral("DizionForm"), QStringLiteral("Control '%1' not found").arg(name));
}

void didascalia(QObject* control, const QString& name, const QString& text) {
  if (auto* l = qobject_cast<QLabel*>(control))
    l->setText(text);
  else if (auto* b = qobject_cast<QAbstractButton*>(control))
    b->setText(text);
  else if (auto* g = qobject_cast<QGroupBox*>(control))
    g->setTitle(text);
  else if (auto* d = qobject_cast<DataControl*>(control))
    d->SetCaption(text);
  else
    noProperty(name);
}

void testo(QObject* control, const QString& name, const QString& text) {
  // The plain setter: a translated text is not a change the user made to the record.
  if (auto* e = qobject_cast<QLineEdit*>(control))
    e->setText(text);
  else if (auto* t = qobject_cast<QTextEdit*>(control))
    t->setPlainText(text);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(control))
    p->setPlainText(text);
  else
    noProperty(name);
}

// One tbForm row applied to its control.
void traduci(QObject* control, const QString& objj, const QString& text, bool tip, const QVariant& rif1,
             const QString& rif2, const QString& rif3, QList<QPointer<DataGrid>>& grids) {
  // The prefix of the dictionary's name, not the control's class, chooses the branch, and the
  // first match wins. Each branch then casts to the class it needs and throws error 438 when the
  // control is of another one.
  const auto inizia = [&](const char* p) { return objj.startsWith(QLatin1String(p), Qt::CaseInsensitive); };
  // A tool-tip row for a tab control fails this test and falls to the general tool-tip branch, so
  // the tip belongs to the whole control and not to one tab.
  if (inizia("SSTab") && !tip) {
    auto* tab = qobject_cast<QTabWidget*>(control);
    if (!tab) noProperty(objj);
    const int i = indice(rif1, objj);
    if (i < 0 || i >= tab->count()) badIndex(objj, i);
    tab->setTabText(i, text);
  } else if (inizia("Grid") && !rif1.isNull() && rif1.toInt() >= 0) {
    auto* grid = qobject_cast<DataGrid*>(control);
    if (!grid) noProperty(objj);
    // With CodIso other than IT, 103 sets the number format of column 3, 207 the False text of
    // column 7 and 255 the True text of column 5. From 300 up no property changes.
    const int r = rif1.toInt();
    if (r < 100) {
      grid->Column(r).Caption = text;
    } else if (CodIso != QLatin1String("IT")) {
      // Number formats and flag texts are Italian by design; other countries get theirs.
      if (r < 200)
        grid->Column(r - 100).NumberFormat = text;
      else if (r < 250)
        grid->Column(r - 200).TextFalse = text;
      else if (r < 300)
        grid->Column(r - 250).TextTrue = text;
    }
    // A grid is listed once however many of its columns change, so DizionForm rebinds it a single
    // time after the last row.
    if (!grids.contains(grid)) grids.append(grid);
  } else if (inizia("ActiveBar")) {
    auto* bar = qobject_cast<ActiveBar*>(control);
    if (!bar) noProperty(objj);
    // Band and tool names are trimmed, so blanks around them in RIF2 and RIF3 do not spoil the
    // look-up.
    Tool* tool = bar->Bands(rif2.trimmed())->Tools(rif3.trimmed());
    if (tip)
      tool->SetToolTipText(text);
    else
      tool->SetCaption(text);
  } else if (inizia("ListView") && !tip) {
    auto* list = qobject_cast<QTreeWidget*>(control);
    if (!list) noProperty(objj);
    const int c = indice(rif1, objj);
    if (c < 0 || c >= list->columnCount()) badIndex(objj, c);
    list->headerItem()->setText(c, text);
  } else if (inizia("Text") && !tip) {
    testo(control, objj, text);
  } else if (inizia("MSChart") && !tip) {
    // Setting an unknown property on a QObject quietly creates a dynamic one that nothing draws,
    // so the title must be proved to exist before it is set.
    if (!control->property("title").isValid()) noProperty(objj);
    control->setProperty("title", text);
  } else if (inizia("MSHFG")) {
    auto* grid = qobject_cast<QTableWidget*>(control);
    if (!grid) noProperty(objj);
    // A table without rows has no cell to hold the heading and the text is dropped without an
    // error; the rows must be there before the translation runs.
    if (grid->rowCount() > 0) {
      const int c = indice(rif1, objj);
      if (c < 0 || c >= grid->columnCount()) badIndex(objj, c);
      if (QTableWidgetItem* item = grid->item(0, c))
        item->setText(text);
      else
        grid->setItem(0, c, new QTableWidgetItem(text));
    }
  } else if (tip) {
    // Tool-tip rows of tabs, list views, text boxes and charts arrive here too, because their own
    // branches take captions only.
    auto* w = qobject_cast<QWidget*>(control);
    if (!w) noProperty(objj);
    w->setToolTip(text);
  } else {
    didascalia(control, objj, text);
  }
}

// The tool with identifier `id` of the band `band`.
Tool* strumento(ActiveBar& bar, const QString& band, int id) {
  for (Tool* t : bar.Bands(band)->tools())
    if (t->Id() == id) return t;
  throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ActiveBar"),
                   ErrorText(ERR_INVALID_CALL) + QStringLiteral(" (%1/%2)").arg(band).arg(id));
}

// Every row of the dictionary recordset (MENU, ID, text) applied to its tool.
void traduciBarra(ActiveBar& bar, Recordset& rs, bool tip) {
  for (; !rs.Eof(); rs.MoveNext()) {
    const QVariant menu = rs.Value(0), id = rs.Value(1), text = rs.Value(2);
    // An incomplete row leaves the tool's present text. The null test on the identifier is needed
    // because toInt would read it as 0 and look for a tool with that number.
    if (blank(menu) || blank(text) || id.isNull()) continue;
    Tool* t = strumento(bar, menu.toString().trimmed(), id.toInt());
    if (tip)
      t->SetToolTipText(text.toString());
    else
      t->SetCaption(text.toString());
  }
}

}  // namespace

void RegistraDocNote(DocNoteFn fn) { docNote() = std::move(fn); }

void DizionMemo(int& n, QString& text) {
  if (!DizAperto) return;
  try {
    // The kind carries the language: 21 stands for any name not listed below, and kind - 20 is the
    // language number asked of TestoLungo, so Spanish gives 23 and language 3.
    int kind = 21;
    if (DizUtente == QLatin1String("English"))
      kind = 22;
    else if (DizUtente == QLatin1String("Spanish"))
      kind = 23;
    else if (DizUtente == QLatin1String("Arabic"))
      kind = 24;
    const auto rs = TestoLungo(n, kind - 20);
    if (!rs->Eof()) {
      if (text.isEmpty()) {
        if (const DocNoteFn& show = docNote()) {
          // The callback takes these by reference, so they need variables of their own. What it
          // writes into them is dropped, while a changed kind goes back to the caller in n.
          QVariant extra = 0;
          bool editable = false;
          show(kind, rs, extra, editable);
        }
      } else {
        // A null text empties the caller's string; when no row is found the string stays as it
        // was.
        const QVariant v = rs->Value(1);
        text = v.isNull() ? QString() : v.toString();
      }
    }
    // Reached also when no row was found. After an error, or with the dictionary closed, n still
    // holds the text number it came with.
    n = kind;
  } catch (const MorvoError& e) {
    VisErr(e);
  }
}

void DizionForm(int sw, const QString& name, QWidget* window, const QString& ord) {
  if (!DizAperto || italiano()) return;
  Clessidra hourglass;
  QString objj;
  // Declared outside the try so that the grids changed before an error are still rebound; QPointer
  // turns null if a grid is destroyed in the meantime.
  QList<QPointer<DataGrid>> grids;
  try {
    if (!window) throw MorvoError(kObjectNotSet, QStringLiteral("DizionForm"), QStringLiteral("Object variable not set"));
    const auto rows = RigheFinestra(sw, name, ord);
    for (Recordset& rs = *rows; !rs.Eof(); rs.MoveNext()) {
      const QVariant text = rs.Value(0);
      if (blank(text)) continue;
      // Kept outside the loop because the error report names the control last reached; it is empty
      // when the rows themselves could not be read.
      objj = rs.Value(1).toString().trimmed();
      QObject* control = controllo(window, objj);
      // RIF1 travels as a QVariant so that traduci can tell a null from column 0, while a null
      // tool-tip flag counts as 0, a caption.
      traduci(control, objj, text.toString(), rs.Value(2).toInt() != 0, rs.Value(3), rs.Value(4).toString(),
              rs.Value(5).toString(), grids);
    }
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. DizionForm()\n[Category: %1 Ref. %2]").arg(name, objj));
  }
  // The columns changed so far are shown, also when a later row failed.
  for (const QPointer<DataGrid>& g : grids)
    if (g) g->ReBind();
}

void DizionTraduz(const QString& sw, ActiveBar& bar) {
  if (italiano()) return;
  Clessidra hourglass;
  ErrSection sect(QStringLiteral("Sect. DizionTraduz()"));
  sect.run([&] {
    QString path = Catalogo::Dizionari().percorso();
    QString none;
    if (ApriDBAdo(nullptr, nullptr, path, none, ConnDiz, RsDizForm) != 0) return -1;
    const auto captions = RigheBarra(sw, false);
    // Raised once the caption rows have been read. A row that fails after this point leaves the
    // dictionary marked open, though the remaining captions, the tool-tips and the new layout are
    // not reached.
    DizAperto = true;
    traduciBarra(bar, *captions, false);
    const auto tips = RigheBarra(sw, true);
    traduciBarra(bar, *tips, true);
    bar.RecalcLayout();
    DoEvents();
    return 0;
  });
}

void DizionCmbBx(int category, int mode, QObject* control, bool forced) {
  if (!DizAperto || (italiano() && !forced)) return;
  Clessidra hourglass;
  ErrSection sect(QStringLiteral("Sect. DizionCmbBx()"));
  sect.run([&] {
    // The texts are read before the control is touched, so a failed read leaves the items it had.
    QStringList items = VociControlli(category);
    if (mode == 10 || mode == 20) items.append(QString());
    if (mode == 1 || mode == 10) {
      if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->clear();
        combo->addItems(items);
      } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        list->clear();
        list->addItems(items);
      } else {
        throw MorvoError(ERR_TYPE_MISMATCH, QStringLiteral("DizionCmbBx"), ErrorText(ERR_TYPE_MISMATCH));
      }
    } else if (mode == 2 || mode == 20) {
      // A null control fails the cast just as a wrong class does, and both are reported as a type
      // mismatch.
      auto* tool = qobject_cast<Tool*>(control);
      if (!tool) throw MorvoError(ERR_TYPE_MISMATCH, QStringLiteral("DizionCmbBx"), ErrorText(ERR_TYPE_MISMATCH));
      tool->Clear();
      for (const QString& i : items) tool->AddItem(i);
    } else {
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("DizionCmbBx"),
                       ErrorText(ERR_INVALID_CALL) + QStringLiteral(" (mode %1)").arg(mode));
    }
    return 0;
  });
}

QString LinguaQt() {
  const QString d = DizUtente.trimmed();
  if (d.compare(QLatin1String("English"), Qt::CaseInsensitive) == 0) return QStringLiteral("en");
  if (d.compare(QLatin1String("Spanish"), Qt::CaseInsensitive) == 0) return QStringLiteral("es");
  if (d.compare(QLatin1String("Arabic"), Qt::CaseInsensitive) == 0) return QStringLiteral("ar");
  // Before the log-in the installation's country speaks; "Default" is Italian.
  if (d.isEmpty() && CodIso == QLatin1String("US")) return QStringLiteral("en");
  return QStringLiteral("it");
}

void ApplicaLingua() {
  QGuiApplication::setLayoutDirection(DizUtente.compare(QLatin1String("Arabic"), Qt::CaseInsensitive) == 0
                                          ? Qt::RightToLeft
                                          : Qt::LeftToRight);
  // The toolkit's own words (the buttons of the boxes, the file and print dialogs) in
  // the user's language, from the translations the system ships.
  static QPointer<QTranslator> qt;
  const QString lingua = LinguaQt();
  // A repeated call for the same language ends here. After a failed load the pointer is null, so
  // the next call tries the files again.
  if (qt && qt->language() == lingua) return;
  if (qt) {
    QCoreApplication::removeTranslator(qt);
    delete qt;
  }
  // The layout direction can be set without an application object, but the translator needs one as
  // its parent and owner.
  if (!QCoreApplication::instance()) return;
  qt = new QTranslator(QCoreApplication::instance());
  if (!qt->load(QStringLiteral("qtbase_") + lingua, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      !qt->load(QStringLiteral("qtbase_") + lingua, QStringLiteral("/usr/share/qt6/translations"))) {
    // The toolkit's built-in texts are English, so a missing English file changes nothing and is
    // not logged.
    if (lingua != QLatin1String("en")) sys::Log(QStringLiteral("Qt translations for \"%1\" not found").arg(lingua));
    delete qt;
    return;
  }
  QCoreApplication::installTranslator(qt);
}

int DizionAC(int mode) {
  // Closing a closed dictionary counts as done. Mode 1 passes whatever the flag says, so it can
  // also load the dictionary again.
  if (mode != 1 && !DizAperto) return 0;
  try {
    if (mode != 1) {
      ChiudiDizionario();
    } else {
      // The connection first; the tables are proved and read in one round trip.
      QString path = Catalogo::Dizionari().percorso(), none;
      if (ApriDBAdo(nullptr, nullptr, path, none, ConnDiz, RsDizForm) != 0) return -1;
      CaricaDizionario();
    }
    DoEvents();
    LinguaDelPaese();
    return 0;
  } catch (const MorvoError& e) {
    // A failed opening shows the raw source and description, because VisErrSect may take its words
    // from the very dictionary that did not open.
    if (mode == 1) {
      SetMousePointer(vbDefault);
      MsgBox(QStringLiteral("Source DizionAC(): ") + e.source() + QLatin1Char('\n') + e.description());
    } else {
      VisErrSect(e, QStringLiteral("Source DizionAC()"));
    }
    return -1;
  }
}

QString DizionMsgFrm(int n, const QString& table) {
  if (MousePointer() != vbDefault) SetMousePointer(vbDefault);
  QString result = QStringLiteral(">Messagge not found - Ref.%1<").arg(n);
  try {
    const auto rs = TestoDiTabella(n, table);
    if (!rs->Eof() && !blank(rs->Value(0))) return rs->Value(0).toString();
    // The messages of the seed live in these tables; the window texts of tbForm do not.
    if (OnMissingMessage) {
      // The offset tells the tables apart in one number: text 12 is reported as 20012 for tbMenu,
      // 10012 for tbMessageStmp and 12 for tbMessage.
      if (table.compare(QLatin1String("tbMenu"), Qt::CaseInsensitive) == 0)
        OnMissingMessage(n + 20000);
      else if (table.compare(QLatin1String("tbMessageStmp"), Qt::CaseInsensitive) == 0)
        OnMissingMessage(n + 10000);
      else if (table.compare(QLatin1String("tbMessage"), Qt::CaseInsensitive) == 0)
        OnMissingMessage(n);
    }
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. DizionMsgFrm()"));
  }
  return result;
}

QString ElabLingArt(int category, QString& text, QString& textCode, int& code) {
  QString result;
  ErrSection sect(QStringLiteral("Sect. ElabLingArt()"));
  // The lambda returns a status, so the text leaves through the captured result, which stays empty
  // when the look-up throws.
  sect.run([&] {
    result = TestoCodificato(category, text, textCode, code);
    return 0;
  });
  return result;
}

QString ElabLingMod(db::Connection& cn, int modd, const QString& cnt1, const QString& testo) {
  QString result;
  ErrSection sect(QStringLiteral("Sect. ElabLingMod()"));
  sect.run([&] {
    // The optional separates an item the layout lacks, which brings the message, from a label that
    // exists but is empty, which is returned silently.
    const std::optional<QString> label = EtichettaModulo(cn, modd, cnt1, testo);
    if (!label) {
      MsgBox(DizionMsg(10) + QStringLiteral("\n\n[ ElabLingMod() -> Mod.%1 Cnt1 = '%2' Ref. '%3']").arg(modd).arg(cnt1, testo),
             vbInformation, QStringLiteral("Morvo"));
      return 0;
    }
    result = *label;
    return 0;
  });
  return result;
}
