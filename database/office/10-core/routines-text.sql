-- Brazilian formats, whatever the server's locale. Null gives null.

create function texto_data(p_data timestamp) returns text language sql stable
return to_char(p_data, 'DD/MM/YYYY');

create function texto_data_hora(p_data timestamp) returns text language sql stable
return to_char(p_data, 'DD/MM/YYYY HH24:MI');

create function texto_numero(p_valor numeric) returns text language sql stable
return translate(to_char(p_valor, 'FM999,999,999,999,999,990.00'), ',.', '.,');

create function texto_moeda(p_valor numeric) returns text language sql stable
return case when round(p_valor, 2) < 0 then '-' else '' end || 'R$ ' || texto_numero(abs(p_valor));

-- Building blocks of the detail panes, in the HTML that QTextDocument lays out. They escape every argument except
-- those named p_html, and give '' when there is nothing to show, so that they can be joined with ||.

create function html_escape(p_texto text) returns text language sql immutable
return replace(replace(replace(replace(replace(coalesce(p_texto, ''),
    '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), '"', '&quot;'), '''', '&#39;');

-- Escaped, with its line breaks kept.
create function html_texto(p_texto text) returns text language sql immutable
return regexp_replace(html_escape(p_texto), '\r\n|\r|\n', '<br>', 'g');

-- p_html between two pieces of markup, or '' when it is blank.
create function html_envolve(p_html_antes text, p_html text, p_html_depois text) returns text language sql immutable
return case when btrim(p_html) <> '' then p_html_antes || p_html || p_html_depois else '' end;

create function html_titulo(p_titulo text, p_subtitulo text default null) returns text language sql immutable
return html_envolve('<p style="margin:0; font-size:large; font-weight:600; color:#2A579A">',
                    html_texto(p_titulo), '</p>')
    || html_envolve('<p style="margin:2px 0 0 0; color:#666666">', html_texto(p_subtitulo), '</p>');

create function html_paragrafo(p_texto text) returns text language sql immutable
return html_envolve('<p style="margin:6px 0 0 0">', html_texto(p_texto), '</p>');

create function html_link(p_texto text, p_destino text) returns text language sql immutable
return case when btrim(p_destino) <> ''
            then html_envolve('<a href="' || html_escape(p_destino) || '" style="color:#2A579A; text-decoration:none">',
                              html_texto(p_texto), '</a>')
            else html_texto(p_texto) end;

-- A label and its value, as a row of html_tabela.
create function html_linha_html(p_rotulo text, p_html text) returns text language sql immutable
return html_envolve('<tr><td width="32%" style="color:#666666; padding:2px 8px 2px 0">' || html_escape(p_rotulo)
                        || '</td><td style="padding:2px 0">',
                    p_html, '</td></tr>');

create function html_linha(p_rotulo text, p_valor text) returns text language sql immutable
return html_linha_html(p_rotulo, html_texto(p_valor));

create function html_tabela(p_html text) returns text language sql immutable
return html_envolve('<table width="100%" cellspacing="0" cellpadding="0" style="margin-top:6px">', p_html, '</table>');

create function html_secao(p_titulo text, p_html text) returns text language sql immutable
return html_envolve('<p style="margin:14px 0 0 0; font-weight:600; color:#2A579A">' || html_escape(p_titulo) || '</p>',
                    p_html, '');
