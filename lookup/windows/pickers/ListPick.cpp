#include <memory>

#include "core/windows/MdApri.h"
#include "core/windows/MdDizForm.h"
#include "lookup/windows/pickers/PickerSupport.h"
#include "lookup/windows/frmSeekXXX/frmSeekXXX.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"

namespace morvo::pickers {

namespace {
constexpr int kTwips = 15;  // twips of a pixel, as the window designs count them

frmSeekXXX* picker(const QPointer<QDialog>& form) {
  auto* f = static_cast<frmSeekXXX*>(form.data());
  if (!f) throw MorvoError(ERR_OBJECT_CLOSED, QStringLiteral("frmSeekXXX"), QStringLiteral("The picker is closed."));
  return f;
}
}  // namespace

ListPick::ListPick(const QString& tag, const QString& caption) {
  auto* f = new frmSeekXXX;
  form_ = f;
  f->Tag = tag;
  f->setWindowTitle(caption);
}

ListPick::~ListPick() { delete form_.data(); }

QDialog* ListPick::form() const { return form_; }
DataControl* ListPick::DatXXX() const { return picker(form_)->DatXXX; }
DataGrid* ListPick::GridXXX() const { return picker(form_)->GridXXX; }
MaskEdBox* ListPick::MaskEdBox1() const { return picker(form_)->MaskEdBox1; }
MaskEdBox* ListPick::MaskEdBox2() const { return picker(form_)->MaskEdBox2; }
QWidget* ListPick::Frame1() const { return picker(form_)->Frame1; }

bool ListPick::open(const QString& path, const QString& sql, const QVariantList& params) {
  frmSeekXXX* f = picker(form_);
  QString p = path, s = sql;
  std::shared_ptr<db::Recordset> rs;
  return ApriDBAdo(f, f->DatXXX, p, s, f->CnXXX, rs, params) == 0 && form_;
}

void ListPick::translate(const QString& ord) {
  frmSeekXXX* f = picker(form_);
  DizionForm(0, QStringLiteral("frmSeekXXX"), f, ord);
  f->GridXXX->ReBind();
}

void ListPick::columns(const QVector<GridColumn>& cols) {
  frmSeekXXX* f = picker(form_);
  f->GridXXX->SetColumns(cols);
  f->GridXXX->ReBind();
}

void ListPick::size(int windowWidth, int gridWidth) {
  frmSeekXXX* f = picker(form_);
  f->SetWidthTwips(windowWidth);
  f->GridXXX->setMinimumWidth(gridWidth / kTwips);
}

void ListPick::box(MaskEdBox* b, const QString& mask, int left, int width) {
  if (b->Mask() != mask) b->SetMask(mask);
  if (left >= 0) frmSeekXXX::SetBoxLeft(b, left);
  if (width >= 0) frmSeekXXX::SetBoxWidth(b, width);
}

void ListPick::search(MaskEdBox* b) {
  frmSeekXXX* f = picker(form_);
  if (b == f->MaskEdBox1) f->VerSqlMsk1();
  else if (b == f->MaskEdBox2) f->VerSqlMsk2();
}

bool ListPick::pick() {
  frmSeekXXX* f = picker(form_);
  f->vrf->setText(QStringLiteral("00"));
  SetMousePointer(vbDefault);
  ShowModal(f);
  SetMousePointer(vbHourglass);
  return form_ && picker(form_)->Confirmed();
}

db::Recordset& ListPick::row() const {
  const auto& rs = picker(form_)->DatXXX->Recordset();
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof())
    throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("ADODB.Recordset"),
                     QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
  return *rs;
}

GridColumn Col(const QString& field, const QString& caption, int width, int alignment) {
  GridColumn c = GridColumn::Of(caption, field, width);
  c.Alignment = alignment;
  return c;
}

}  // namespace morvo::pickers
