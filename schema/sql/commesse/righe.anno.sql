-- The rows of the job orders of one year (their heads are tbCom of the year), and
-- the production quotes of one year with their rows: all of the document layout.
CREATE TABLE tbComm{AA} (LIKE morvo.layout_tbMovv INCLUDING ALL);
CREATE TABLE tbPrv{AA} (LIKE morvo.layout_tbMov INCLUDING ALL);
CREATE TABLE tbPrvv{AA} (LIKE morvo.layout_tbMovv INCLUDING ALL);
