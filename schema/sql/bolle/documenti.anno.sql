-- Delivery notes and goods-received notes of one year.
CREATE TABLE tbMov{AA} (LIKE morvo.layout_tbMov INCLUDING ALL);
CREATE TABLE tbMovv{AA} (LIKE morvo.layout_tbMovv INCLUDING ALL);
CREATE TABLE tbMovCar{AA} (LIKE morvo.layout_tbMov INCLUDING ALL);
CREATE TABLE tbMovvCar{AA} (LIKE morvo.layout_tbMovv INCLUDING ALL);
