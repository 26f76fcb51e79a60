/*
 * Lets the user write a statement or recall, save and delete stored ones. The statement is kept as
 * a verb in Combo1 and a body in Text1, stored as one text in QUERY and split again by choose().
 * The saved rows come from DatQuery, which the constructor leaves unopened, and FillList() must
 * run after they are loaded or changed. Nothing is executed here: Run accepts the dialog, while
 * Uscita empties the body and rejects it.
 */
#include "core/windows/frmSQL.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/engine/MdInterrogazioni.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/engine/MdDiz.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

frmSQL::frmSQL(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSQL"));
  setWindowTitle(QStringLiteral("Query (DB)"));
  auto* lay = new QVBoxLayout(this);
  ActiveBar1 = new QToolBar(this);
  ActiveBar1->setObjectName(QStringLiteral("ActiveBar1"));
  auto add = [&](const QString& name, const QString& tip) {
    QAction* a = ActiveBar1->addAction(name);
    a->setObjectName(name);
    a->setToolTip(tip);
    tools_.insert(name, a);
    return a;
  };
  connect(add(QStringLiteral("Salva"), QStringLiteral("Salva Query")), &QAction::triggered, this, &frmSQL::salva);
  // The tool bar shows things in the order they are added, so the name box stands between Salva
  // and Cancella.
  Nome = new TextBox(ActiveBar1, QStringLiteral("Nome"));
  Nome->setToolTip(QStringLiteral("Name"));
  ActiveBar1->addWidget(Nome);
  connect(Nome, &QLineEdit::textChanged, this, [this] {
    const QString t = Nome->text().trimmed();
    // Outer blanks do not count. The setText() below raises this signal again, but with 20
    // characters at most, so the message appears once.
    if (t.size() > 20) {
      MsgBox(DizionMsg(487), vbInformation, QStringLiteral("Morvo"));
      Nome->setText(t.left(20));
    }
  });
  connect(add(QStringLiteral("Cancella"), QStringLiteral("Cancella Query")), &QAction::triggered, this, &frmSQL::cancella);
  // Help texts are shown by the notes window of the documents, not built yet.
  add(QStringLiteral("Aiuto"), QString())->setEnabled(false);
  connect(add(QStringLiteral("Run"), QStringLiteral("Esegue Query")), &QAction::triggered, this, [this] { accept(); });
  connect(add(QStringLiteral("Uscita"), QStringLiteral("Uscita (Esc)")), &QAction::triggered, this, [this] {
    // The emptied body also tells a reader of Text1 that no statement was chosen.
    Text1->setText(QString());
    reject();
  });
  lay->addWidget(ActiveBar1);

  DBCombo1 = new QComboBox(this);
  DBCombo1->setObjectName(QStringLiteral("DBCombo1"));
  DBCombo1->setEditable(true);
  // This signal comes from the user's choice only: FillList() can clear and reset the box without
  // calling choose().
  connect(DBCombo1, QOverload<int>::of(&QComboBox::activated), this, &frmSQL::choose);
  lay->addWidget(DBCombo1);

  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* g = new QGridLayout(Frame1);
  Combo1 = new QComboBox(Frame1);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->addItems(VerbiQuery());
  connect(Combo1, QOverload<int>::of(&QComboBox::activated), this, [this] {
    // Picking a modifying verb drops a body written for another one. A recalled query is not
    // affected, because setting the text from code does not raise this signal.
    if (VerboModifica(Combo1->currentText())) Text1->setText(QString());
    if (Text1->isVisible()) Text1->setFocus();
  });
  g->addWidget(Combo1, 0, 0);
  g->addWidget(new QLabel(QStringLiteral("DB.EXECUTE"), Frame1), 0, 1);
  Text1 = new TextBox(Frame1, QStringLiteral("Text1"));
  g->addWidget(Text1, 1, 0, 1, 2);
  lay->addWidget(Frame1);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  lay->addWidget(Label1);
  DatQuery = new DataControl(this, QStringLiteral("DatQuery"));
  DatQuery->hide();
  resize(640, 220);
}

QAction* frmSQL::Tool(const QString& name) const { return tools_.value(name); }

// Both keys go through the tools, so they do exactly what a click does. For Esc this matters: the
// plain QDialog handling would reject without emptying Text1.
void frmSQL::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    Tool(QStringLiteral("Run"))->trigger();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    Tool(QStringLiteral("Uscita"))->trigger();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmSQL::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Text1->setFocus();
}

void frmSQL::FillList() {
  DBCombo1->clear();
  const auto& rs = DatQuery->Recordset();
  if (!rs || !rs->IsOpen()) return;
  // Each item carries its row position, counted from 1, which choose() uses to find the row.
  for (int p = 1; p <= rs->RecordCount(); ++p) DBCombo1->addItem(rs->ValueAt(p, rs->FieldIndex(QStringLiteral("NOME"))).toString().trimmed(), p);
  // Adding to an empty combo box selects its first item; this undoes it, so that no query looks
  // chosen.
  DBCombo1->setCurrentIndex(-1);
  DBCombo1->setEditText(QString());
}

void frmSQL::choose(int index) {
  try {
    const auto& rs = DatQuery->Recordset();
    if (!rs || index < 0) return;
    // This also makes the chosen query the current row, the one cancella() deletes.
    rs->SetAbsolutePosition(DBCombo1->itemData(index).toInt());
    const QVariant nome = rs->Value(QStringLiteral("NOME"));
    Nome->setText(nome.isNull() ? QString() : nome.toString().trimmed());
    const QString q = rs->Value(QStringLiteral("QUERY")).toString();
    if (!q.trimmed().isEmpty()) {
      // The split is by position, six characters for the verb and one for the blank: "SELECT *
      // FROM T" gives "SELECT" and "* FROM T". It fits only verbs of six letters.
      Combo1->setCurrentText(q.left(6));
      Text1->setText(q.mid(7).trimmed());
    }
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. DBCombo1_Click()"));
  }
}

void frmSQL::salva() {
  ErrSection s(QStringLiteral("Sect. Salva()"));
  s.run([&] {
    if (Nome->text().trimmed().isEmpty()) {
      MsgBox(DizionMsg(488), vbInformation, QStringLiteral("Morvo"));
      return 0;
    }
    if (Text1->text().trimmed().isEmpty()) {
      MsgBox(DizionMsg(489), vbInformation, QStringLiteral("Morvo"));
      Text1->setFocus();
      return 0;
    }
    DatQuery->Refresh();
    auto rs = DatQuery->Recordset();
    bool lock = false;
    QString none;
    int add = 2, save = 1;
    // A new row is added each time; the name is not compared here with those already saved.
    if (BlockDBAdo(add, *rs, none, lock) != 0) return -1;
    rs->SetValue(QStringLiteral("NOME"), Nome->text().trimmed());
    // Exactly one blank between verb and body, as the split in choose() expects.
    rs->SetValue(QStringLiteral("QUERY"), Combo1->currentText().trimmed() + QLatin1Char(' ') + Text1->text().trimmed());
    rs->SetValue(QStringLiteral("TABELLA"), Label1->text());
    if (BlockDBAdo(save, *rs, none, lock) != 0) return -1;
    // The rows are read again and the list rebuilt, since the positions kept in the items may no
    // longer match.
    DatQuery->Refresh();
    FillList();
    MsgBox(DizionMsg(43), vbInformation, QStringLiteral("Morvo"));
    return 0;
  });
}

void frmSQL::cancella() {
  ErrSection s(QStringLiteral("Sect. Cancella()"));
  s.run([&] {
    // Emptied before the checks and the question, so the body is gone even if the user answers No.
    Text1->setText(QString());
    const auto rs = DatQuery->Recordset();
    if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof()) {
      MsgBox(DizionMsg(5), vbInformation, QStringLiteral("Morvo"));
      return 0;
    }
    // The recordset can have a current row while the box is empty. Without this check that row
    // would be deleted though nobody chose it.
    if (DBCombo1->currentText().trimmed().isEmpty()) {
      MsgBox(DizionMsg(490), vbInformation, QStringLiteral("Morvo"));
      return 0;
    }
    if (MsgBox(DizionMsg(3), vbYesNo | vbQuestion, QStringLiteral("Morvo")) != vbYes) return 0;
    bool lock = false;
    QString none;
    int del = 3;
    if (BlockDBAdo(del, *rs, none, lock) != 0) return -1;
    // The rows after the deleted one move up, so the old positions in the list would point to the
    // wrong queries.
    DatQuery->Refresh();
    FillList();
    return 0;
  });
}
