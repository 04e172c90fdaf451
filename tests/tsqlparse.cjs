// Has a second T-SQL parser that this project did not write read statements, and checks two rules of SQL Server's
// that a grammar alone lets through. tsqlparse.py gives it the statements as a JSON array on standard input:
//   node tsqlparse.cjs SERVICES_FOLDER < statements.json
// It prints, as JSON, one entry for each statement, in order: null when it reads well, {"unread": why} when the parser
// cannot read it, and {"refused": why} when it reads it but SQL Server would refuse it.
"use strict";
const path = require("path");
const { Parser } = require(path.join(process.argv[2], "node_modules", "node-sql-parser"));

const parser = new Parser();

function columnName(expr) {
    if (!expr || expr.type !== "column_ref")
        return null;
    const name = typeof expr.column === "string" ? expr.column : expr.column && expr.column.expr && expr.column.expr.value;
    return name === undefined ? null : name;
}

// The name of a column of a select's list; null for an expression without one. In T-SQL "name = expression" names it.
function nameOf(column) {
    if (column.as)
        return typeof column.as === "string" ? column.as : column.as.value;
    const expr = column.expr;
    if (expr && expr.type === "binary_expr" && expr.operator === "=")
        return columnName(expr.left);
    return columnName(expr);
}

// The selects of a union, except or intersect, in order.
function branches(select) {
    const chain = [];
    for (let node = select; node; node = node._next)
        chain.push(node);
    return chain;
}

function check(node, problems) {
    if (Array.isArray(node)) {
        node.forEach(item => check(item, problems));
        return;
    }
    if (!node || typeof node !== "object")
        return;
    if (node.type === "select" && !node.__checked) {
        const chain = branches(node);
        chain.forEach(branch => { branch.__checked = true; });
        if (chain.some(branch => branch.top) && chain.some(branch => branch.limit && branch.limit.offset))
            problems.push("SQL Server takes no TOP in a query that has OFFSET");
    }
    // A derived table takes its columns' names from its first select: each must have one, and no two the same.
    if (node.expr && node.expr.ast && node.as) {
        const names = [];
        for (const column of branches(node.expr.ast)[0].columns || []) {
            const name = nameOf(column);
            if (name === "*")
                continue;
            if (name === null)
                problems.push(`a column of the derived table ${node.as} has no name`);
            else if (names.includes(name.toLowerCase()))
                problems.push(`the derived table ${node.as} has two columns named ${name}`);
            else
                names.push(name.toLowerCase());
        }
    }
    for (const [key, value] of Object.entries(node)) {
        if (key !== "_next" && key !== "__checked")
            check(value, problems);
    }
    if (node._next)
        check(node._next, problems);
}

let input = "";
process.stdin.setEncoding("utf8");
process.stdin.on("data", chunk => { input += chunk; });
process.stdin.on("end", () => {
    const answers = JSON.parse(input).map(sql => {
        let ast;
        try {
            ast = parser.astify(sql, { database: "transactsql" });
        } catch (error) {
            return { unread: String(error.message).split("\n")[0] };
        }
        const problems = [];
        check(ast, problems);
        return problems.length ? { refused: problems.join("; ") } : null;
    });
    process.stdout.write(JSON.stringify(answers));
});
