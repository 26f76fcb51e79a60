#include "lookup/windows/pickers/frmSeekComm.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/engine/Catalogo.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "lookup/engine/MdSeekComm.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
QVariantMap riga(const db::Recordset* rs) {
  QVariantMap m;
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return m;
  for (int i = 0; i < rs->FieldCount(); ++i) m.insert(rs->FieldName(i).toUpper(), rs->Value(i));
  return m;
}

int apri(QWidget* w, DataControl* dc, const CondizioneSql& q) {
  QString path = Catalogo::Commesse().percorso(), sql = q.sql;
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> rs;
  return ApriDBAdo(w, dc, path, sql, cn, rs, q.params);
}
}  // namespace

frmSeekComm::frmSeekComm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSeekComm"));
  setWindowTitle(QStringLiteral("Elenco Commesse"));
  resize(900, 600);
  auto* lay = new QVBoxLayout(this);
  ActiveBar21 = new ActiveBar(this, QStringLiteral("ActiveBar21"));
  Band* b = ActiveBar21->AddBand(QStringLiteral("Principale"), Band::ToolBar);
  b->Add(0, QStringLiteral("Conferma"))->SetToolTipText(QStringLiteral("Conferma (F2)"));
  b->Add(1, QStringLiteral("ALL"), QString(), Tool::Check)->SetToolTipText(QStringLiteral("Tutte le righe della commessa"));
  b->Add(2, QStringLiteral("Uscita"))->SetToolTipText(QStringLiteral("Uscita (Esc)"));
  lay->addWidget(ActiveBar21->ToolBarOf(QStringLiteral("Principale"), this));
  Frame1 = new QGroupBox(QStringLiteral(" Lavorazioni e Quantità "), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  lay->addWidget(Frame1);
  DatCom = new DataControl(this, QStringLiteral("DatCom"));
  GridCom = new DataGrid(this, QStringLiteral("GridCom"));
  GridCom->SetDataSource(DatCom);
  lay->addWidget(GridCom, 1);
  lay->addWidget(DatCom);
  DatComm = new DataControl(this, QStringLiteral("DatComm"));
  GridComm = new DataGrid(this, QStringLiteral("GridComm"));
  GridComm->SetDataSource(DatComm);
  lay->addWidget(GridComm, 1);
  lay->addWidget(DatComm);
  connect(ActiveBar21, &ActiveBar::ToolClick, this, [this](Tool* t) {
    if (t->Name() == QLatin1String("Conferma"))
      Conferma();
    else if (t->Name() == QLatin1String("Uscita"))
      reject();
  });
  connect(DatCom, &DataControl::MoveComplete, this, [this](int) { righe(); });
  connect(GridComm, &QAbstractItemView::doubleClicked, this, [this] { Conferma(); });
}

bool frmSeekComm::Apri(bool rapido) {
  ErrSection s(QStringLiteral("Sect. frmSeekComm()"));
  return s.run([&] {
           if (apri(this, DatCom, CommesseAperteSeek(Anno, StrAdo0, rapido)) != 0) return -1;
           righe();
           return 0;
         }) == 0;
}

qlonglong frmSeekComm::Commessa() const { return Testa().value(QStringLiteral("NUMERO_DOC")).toLongLong(); }

QVariantMap frmSeekComm::Testa() const { return riga(DatCom->Recordset().get()); }

void frmSeekComm::righe() {
  ErrSection s(QStringLiteral("Sect. DatCom_MoveComplete()"));
  s.run([&] { return apri(this, DatComm, RigheCommessaSeek(Anno, StrAdo1, Commessa(), Centro)); });
}

void frmSeekComm::Conferma() {
  if (ActiveBar21->Bands(QStringLiteral("Principale"))->Tools(QStringLiteral("ALL"))->Checked()) {
    if (Commessa() == 0) return;
    if (MsgBox(DizionMsg(126), vbYesNo | vbQuestion, QStringLiteral("Morvo")) != vbYes) return;
    confermato_ = true;
    accept();
    return;
  }
  const QVariantMap r = riga(DatComm->Recordset().get());
  if (r.isEmpty()) {
    MsgBox(DizionMsg(5), vbInformation, QStringLiteral("Morvo"));
    return;
  }
  if (Aggiungi) Aggiungi(r, Testa());
  righe();
}

void frmSeekComm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    Conferma();
    return;
  }
  QDialog::keyPressEvent(e);
}
